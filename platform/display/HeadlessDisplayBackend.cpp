/*
 * Writes each link to the log in place of opening it.
 */
#include "platform/display/HeadlessDisplayBackend.h"

#include "platform/core/Log.h"

namespace sc {

void HeadlessDisplayBackend::openUrl(const std::string& url) {
    log::info("open url: " + url);
}

}  // namespace sc
