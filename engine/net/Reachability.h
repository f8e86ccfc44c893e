#pragma once
// Whether this machine has a network to try: some interface other than
// loopback is up and has an address (getifaddrs). Says nothing about whether
// a given host answers.
namespace eng {

bool NonLoopbackInterfaceUp();

}  // namespace eng
