// The root of the text-mode classes, and the method tables through which they are called.
//
// A class has one table, shared by all its objects and writable, so that an operation can be
// replaced class-wide for a while. A class fills its slots by declaring the matching On...()
// function; a slot that it does not declare holds its ancestor's.
#pragma once

#include <utility>

#include "platform/uefi/status.h"
#include "textui/objects/notice.h"

class ActionSource;
class BaseObject;

struct MethodTable {
  Status (*draw)(BaseObject&);
  Status (*process_action)(BaseObject&, ActionSource&);
};

template <typename Class>
constexpr MethodTable MakeMethodTable() {
  return {
      [](BaseObject& object) { return static_cast<Class&>(object).OnDraw(); },
      [](BaseObject& object, ActionSource& source) {
        return static_cast<Class&>(object).OnProcessAction(source);
      },
  };
}

template <typename Class>
auto& MethodsOf() {
  static constinit auto table = Class::template MakeTable<Class>();
  return table;
}

class BaseObject {
 public:
  BaseObject(const BaseObject&) = delete;
  BaseObject& operator=(const BaseObject&) = delete;
  virtual ~BaseObject() = default;

  // Draws into the text screen image; the caller flushes it.
  Status Draw() { return methods_.draw(*this); }

  // Success means handled. Unsupported means that the next object should be offered the action.
  Status ProcessAction(ActionSource& source) { return methods_.process_action(*this, source); }

  void SetNotifier(Notifier notifier) { notifier_ = std::move(notifier); }

  template <typename Class>
  static constexpr MethodTable MakeTable() {
    return MakeMethodTable<Class>();
  }
  Status OnDraw() { return Status::Success; }
  Status OnProcessAction(ActionSource&) { return Status::Unsupported; }

 protected:
  explicit BaseObject(const MethodTable& methods) : methods_(methods) {}

  const MethodTable& methods() const { return methods_; }
  void Notify(const Notice& notice) const {
    if (notifier_) notifier_(notice);
  }

 private:
  const MethodTable& methods_;
  Notifier notifier_;
};
