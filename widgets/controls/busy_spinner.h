// A frame animation from the image set PropertyId::FaceSet. It sends nothing.
#pragma once

#include "gfx/control/control.h"

class CBusySpinner : public CControl {
 public:
  // The first two also choose the frames; the others only the time that each one shows.
  enum class Speed : uint32_t {
    SixFrames = 0,  // 33 ms a frame, so it turns faster than
    TenFrames = 1,
    Fast = 2,
    FastToo = 3,
    Slow = 4,
    Medium = 5,
  };

  explicit CBusySpinner(CView* parent);

  void SetSpeed(Speed speed);
  // A spinner that is started again goes on from the frame it stopped at.
  void SetRunning(bool running);
  bool IsRunning() const { return animator_.IsRunning(); }
  // Shows this image in place of the frames; 0 brings them back.
  void SetFixedImage(uint16_t id);
  uint16_t ShownImage() const;

  CView* GetContent() override { return GetView(); }
  void OnDraw(SkCanvas& canvas) override;
  void OnAnimationStep(uint32_t id, double progress) override;
  void OnAnimationFinish(uint32_t id) override;

 private:
  // Played from the highest id downwards.
  struct Frames {
    uint16_t first_id;
    uint16_t count;
  };
  static constexpr Frames kSixFrames{1844, 6};
  static constexpr Frames kTenFrames{1854, 10};

  CAnimator animator_;
  Frames frames_ = kSixFrames;
  uint16_t frame_ = 0;
  uint16_t fixed_image_ = 0;
};
