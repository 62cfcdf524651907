// One run of graphical setup. It owns the graphics runtime and all the state of the front end, so
// that a second run in the same boot starts clean.
#pragma once

#include <memory>
#include <vector>

class CPointerSource;
class GraphicsRuntime;
struct MouseDriverProtocol;
namespace efi {
struct GraphicsOutput;
}

class SetupRun {
 public:
  // Null outside a run.
  static SetupRun* Current();

  SetupRun(efi::GraphicsOutput& output, MouseDriverProtocol& mouse);
  ~SetupRun();
  SetupRun(const SetupRun&) = delete;
  SetupRun& operator=(const SetupRun&) = delete;

  MouseDriverProtocol& Mouse() const { return mouse_; }
  // While the state is torn down, the last events of the widgets are dropped.
  bool IsEnding() const { return ending_; }

  template <typename T>
  T& State() {
    if (Slot* slot = FindSlot(&SlotOf<T>::key)) return static_cast<SlotOf<T>*>(slot)->state;
    auto slot = std::make_unique<SlotOf<T>>();
    T& state = slot->state;
    slots_.push_back({&SlotOf<T>::key, std::move(slot)});
    return state;
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <typename T>
  struct SlotOf final : Slot {
    static inline char key;  // Its address stands for the type.
    T state{};
  };
  struct Entry {
    const char* key;
    std::unique_ptr<Slot> slot;
  };

  Slot* FindSlot(const char* key) const;

  MouseDriverProtocol& mouse_;
  std::unique_ptr<CPointerSource> pointer_source_;
  std::unique_ptr<GraphicsRuntime> graphics_;
  std::vector<Entry> slots_;
  bool ending_ = false;
};

// The current run's instance of a module's own state struct. It is made on first use, and destroyed
// when the run ends, before the graphics runtime and in reverse order of creation.
template <typename T>
T& RunState() {
  return SetupRun::Current()->State<T>();
}

// Whether the pointer driver is at work on its own; readings that take time wait meanwhile.
bool IsPointerDriverBusy();
// Ends the run after this pass of the main loop.
void RequestSetupExit();
