#include "platform/core/Log.h"

int main() {
    sc::log::info("Steel Convoy");
    return 0;
}
