#pragma once
// Routines: C++20 coroutines that wait for frames, seconds or conditions.
//
//   Routine GameManager::StartUp() {        // a member function: `this` stays valid, because a
//     EnterMainMode();                      // routine owned by a component stops when its node
//     co_await NextFrame{};                 // is deactivated or destroyed
//     co_await Seconds{0.25f};
//     co_await WaitUntil{[this] { return ready; }};
//     co_await FadeIn();                    // another Routine runs to its end inside this one
//   }
//   void GameManager::Start() { StartRoutine(StartUp()); }
//
// StartRoutine runs the routine at once up to its first wait. A wait made during a frame counts
// from the next frame: NextFrame resumes in the next frame's routine step, Seconds{0} too.
// WaitUntil/WaitWhile resume at once when already satisfied, else in the first routine step in
// which they are.
//
// Lifetime: parameters are copied into the coroutine frame, so pass values. Never write a
// coroutine as a capturing lambda (`[&]() -> Routine {...}()`): the lambda object is a temporary
// and its captures dangle after the first wait. Use a member function or a free function taking
// its inputs as parameters.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class RoutineRunner;
struct RoutineEntry;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineEntry* entry = nullptr;           // the scheduled routine this frame belongs to
    std::coroutine_handle<> continuation;    // the routine awaiting this one, if any
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }

  // co_await routine: runs it inside the awaiting routine; its exception passes on.
  bool await_ready() const noexcept { return Done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  friend class RoutineRunner;
  explicit Routine(Handle h) : h_(h) {}
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }
  Handle h_;
};

// --- what a routine can wait for ---
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct Seconds {
  float seconds;  // scaled time; stops while the time scale is 0
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct SecondsRealtime {
  float seconds;  // real time, ignoring the time scale
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// A started routine. Copies refer to the same routine; a default handle refers to none.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop();
  uint64_t Id() const { return id_; }
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class RoutineRunner;
  RoutineHandle(RoutineRunner* runner, uint64_t id) : runner_(runner), id_(id) {}
  RoutineRunner* runner_ = nullptr;
  uint64_t id_ = 0;
};

enum class RoutineWait { None, Frame, ScaledSeconds, RealSeconds, Until, While };

struct RoutineEntry {
  uint64_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;                  // owned; destroying it destroys nested routines too
  std::coroutine_handle<> current;       // the innermost routine, to resume
  RoutineWait wait = RoutineWait::None;
  double remaining = 0.0;
  std::function<bool()> predicate;
  int waitFrame = 0;                     // frame in which the wait began; counts from the next
  bool done = false;
  bool stopped = false;
  bool running = false;
  RoutineRunner* runner = nullptr;
};

class RoutineRunner {
 public:
  RoutineRunner() = default;
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  // Runs the routine to its first wait. An empty routine gives an empty handle.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(uint64_t id);
  void StopAll(Component* owner);
  void StopEverything();
  bool IsRunning(uint64_t id) const;
  int Count() const;

  // Driven by the World: `frame` is the frame number now running.
  void Advance(int frame, float scaledDelta, float unscaledDelta);
  // The frame number waits are stamped with (set by the World).
  void SetFrame(int frame) { frame_ = frame; }
  int frame() const { return frame_; }

 private:
  RoutineEntry* Find(uint64_t id) const;
  void Resume(RoutineEntry& e);
  void Sweep();

  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  uint64_t nextId_ = 0;
  int frame_ = 0;
  int depth_ = 0;  // Resume nesting; entries are erased only at depth 0
};

}  // namespace engine
