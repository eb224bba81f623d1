#pragma once
// A run that cannot start or finish as asked (bad content, unknown scene, unreadable input
// file); the program prints the message and exits with code 2.
#include <stdexcept>

namespace sc::app {

class LaunchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace sc::app
