#pragma once
// Step routines: C++20 coroutines owned by a component.
//
//   eng::Routine Blink() {
//     co_await eng::WaitForSeconds(0.5f);
//     ...
//     co_await Other();          // runs another routine to its end
//   }
//   StartCoroutine(Blink());
//
// A routine runs at once up to its first wait. It never resumes after its
// owner is destroyed or its owner's object becomes inactive.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct Wait {
  enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> until;
};

inline Wait WaitForSeconds(double s) { return {Wait::Kind::Seconds, s, {}}; }
inline Wait WaitForSecondsRealtime(double s) { return {Wait::Kind::RealSeconds, s, {}}; }
inline Wait WaitForNextFrame() { return {Wait::Kind::NextFrame, 0, {}}; }
inline Wait WaitForEndOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }
inline Wait WaitForFixedUpdate() { return {Wait::Kind::FixedStep, 0, {}}; }
inline Wait WaitUntil(std::function<bool()> f) { return {Wait::Kind::Until, 0, std::move(f)}; }

// Shared by a root routine and every routine it awaits: what the innermost one
// waits for, and which frame to resume.
struct RoutineState {
  Wait wait;
  bool freshWait = false;  // set on suspension; the scheduler stamps it
  double wakeAt = 0;
  long suspendFrame = 0;
  long suspendPass = 0;
  std::coroutine_handle<> leaf;
  bool done = false;
  std::exception_ptr error;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      auto& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.state) {
        p.state->done = true;
        p.state->error = p.error;
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    Wait wait;
    RoutineState* state;
    bool await_ready() noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) noexcept {
      state->wait = std::move(wait);
      state->freshWait = true;
      state->leaf = h;
    }
    void await_resume() noexcept {}
  };

  struct ChildAwaiter;

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    WaitAwaiter await_transform(Wait w) noexcept { return {std::move(w), state}; }
    ChildAwaiter await_transform(Routine&& r) noexcept;
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  RoutineState* state;
  bool await_ready() noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    auto& cp = child.handle_.promise();
    cp.state = state;
    cp.continuation = parent;
    state->leaf = child.handle_;
    return child.handle_;
  }
  void await_resume() {
    if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
  }
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& r) noexcept {
  return ChildAwaiter{std::move(r), state};
}

// Id of a started routine, for StopCoroutine.
using RoutineId = unsigned long long;

}  // namespace eng
