// Reachability: an interface other than loopback must be up with an address.
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "engine/net/Reachability.h"

namespace {

// In a network namespace of its own a process sees only a loopback
// interface, here switched on: still no network to try. (Needs the right to make one; skipped elsewhere.)
TEST(Reachability, LoopbackAloneIsNoNetwork) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char verdict = 's';  // skipped: no namespace
    if (unshare(CLONE_NEWNET) == 0) {
      // Switch the namespace's loopback on: up, with its addresses.
      const int s = socket(AF_INET, SOCK_DGRAM, 0);
      ifreq ifr{};
      std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
      if (s < 0 || ioctl(s, SIOCGIFFLAGS, &ifr) != 0) _exit(3);
      ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
      if (ioctl(s, SIOCSIFFLAGS, &ifr) != 0) _exit(3);
      close(s);
      verdict = eng::NonLoopbackInterfaceUp() ? 'y' : 'n';
    }
    if (write(pipeFds[1], &verdict, 1) != 1) _exit(2);
    _exit(0);
  }
  close(pipeFds[1]);
  char verdict = 0;
  const ssize_t got = read(pipeFds[0], &verdict, 1);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(got, 1);
  if (verdict == 's') GTEST_SKIP() << "can't make a network namespace here";
  EXPECT_EQ(verdict, 'n');
}

}  // namespace
