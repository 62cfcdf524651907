// What the engine knows of the text-mode setup menu. The driver never starts that menu; the engine
// keeps it up to date for a build that does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

class TextApplication {
 public:
  virtual ~TextApplication() = default;

  // The number of the page on show, if there is one.
  virtual std::optional<uint16_t> ShownPage() const = 0;

  // The model's pages or controls changed. The menu rebuilds its own once it is safe to do so.
  virtual void InvalidatePages() = 0;

  // Selects the text mode and the layout again, after another program had the console.
  virtual void ReclaimScreen() = 0;

  bool redraw = true;     // Values or the screen changed.
  bool launched = false;  // A boot option or firmware file was started from the menu.
  bool exit = false;      // The menu is to end.
};

// The menu, or null.
inline std::unique_ptr<TextApplication>& RunningTextApplication() {
  static std::unique_ptr<TextApplication> application;
  return application;
}

inline std::optional<uint16_t> TextApplicationPage() {
  const auto& application = RunningTextApplication();
  return application ? application->ShownPage() : std::nullopt;
}

inline void RequestTextApplicationRedraw() {
  if (const auto& application = RunningTextApplication()) application->redraw = true;
}
