// Where the parts of the graphics run that is alive find each other. The run registers each part
// for as long as it lasts, and a part's own header says how to reach it, so that no layer has to
// call up to the run for it. Between two runs nothing is registered.
#pragma once

#include "platform/base/debug.h"

template <typename Part>
class RunPart {
 public:
  // The part of the current run, which must exist.
  static Part& Get() {
    if (!part_) Panic("graphical setup is not running");
    return *part_;
  }

  // Null outside a run.
  static Part* Find() { return part_; }

  // Registers a part from its construction to its destruction. There is at most one run at a time,
  // so at most one part of a kind.
  class Scope {
   public:
    explicit Scope(Part& part) {
      if (part_) Panic("graphical setup is already running");
      part_ = &part;
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { part_ = nullptr; }
  };

 private:
  static inline Part* part_ = nullptr;
};
