// The request to enter setup, and the phase of the POST. Each has one owner here, and every change
// names its reason, so that a reader sees who may ask for setup, who takes the request back and
// why, and who moves the POST on.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/protocols/post_screen.h"

// A page of setup, named by its form and its form set's class and subclass.
struct SetupPage {
  uint16_t form_set_class;
  uint16_t subclass;
  uint16_t form_id;
  friend bool operator==(const SetupPage&, const SetupPage&) = default;
};

// Who asks for setup.
enum class SetupAsker : uint8_t {
  None,
  SetupKey,         // Delete, F2 or '.' at the POST screen.
  BootMenuKey,      // The boot menu's key: the boot menu is part of graphical setup.
  BootMenuChoice,   // "Enter Setup" in the text boot menu, or a boot menu at setup's entry that
                    // ended without a boot.
  BootFlowPage,     // The boot flow's condition opens a page of setup.
  BootCheckReport,  // The platform's boot check, after its report.
  SetupRun,         // A run of setup that the access level allows.
};

// Why a request is taken back.
enum class SetupWithdrawal : uint8_t {
  None,
  SkipWait,         // The boot flow's condition skips the wait, and the setup key with it.
  UserLevel,        // A user-level session may not enter setup from the boot flow.
  SetupTaken,       // Setup starts, or the boot flow decides whether it does.
  BootMenuAtEntry,  // The boot menu at setup's entry asks again.
};

class SetupRequest {
 public:
  // `page`, when given, is the page that setup opens first; otherwise an earlier one stays.
  void Ask(SetupAsker asker, std::optional<SetupPage> page = std::nullopt);
  void Withdraw(SetupWithdrawal reason);
  bool Stands() const { return requested_; }
  // The last to ask and the last reason to take the request back, for a reader of the state.
  SetupAsker LastAsker() const { return last_asker_; }
  SetupWithdrawal LastWithdrawal() const { return last_withdrawal_; }

  // Setup is entered again whenever it is left; nothing may boot. Only the boot flow's condition
  // forces setup, and nothing takes it back in this boot.
  void Force() { forced_ = true; }
  bool Forced() const { return forced_; }

  const std::optional<SetupPage>& StartPage() const { return start_page_; }

  // Keeps the request as it stands now, whatever a nested run of setup does with it.
  class Kept {
   public:
    explicit Kept(SetupRequest& request) : request_(request), kept_(request.requested_) {}
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
    ~Kept() { request_.requested_ = kept_; }

   private:
    SetupRequest& request_;
    bool kept_;
  };

 private:
  bool requested_ = false;
  bool forced_ = false;
  // It is asked for before a model is built, and every build finds it again.
  std::optional<SetupPage> start_page_;
  SetupAsker last_asker_ = SetupAsker::None;
  SetupWithdrawal last_withdrawal_ = SetupWithdrawal::None;
};

// The phase of the POST. Everyone may read it as a PostStatus; only these operations move it.
class PostPhase {
 public:
  operator PostStatus() const { return status_; }  // NOLINT(google-explicit-constructor)
  PostStatus Now() const { return status_; }

  void Enter(PostStatus status) { status_ = status; }
  // The POST screen's text replaces the logo, and any phase up to setup becomes the text screen's.
  void ShowText() {
    if (status_ <= PostStatus::InSetup) status_ = PostStatus::TextScreen;
  }
  // Where the display delegate reads the phase as it changes.
  PostStatus* Published() { return &status_; }

  // A phase for as long as the guard lives (by default the present one, whatever moves it
  // meanwhile); then the phase before it again.
  class Scoped {
   public:
    explicit Scoped(PostPhase& phase) : Scoped(phase, phase.status_) {}
    Scoped(PostPhase& phase, PostStatus status) : phase_(phase), previous_(phase.status_) {
      phase.status_ = status;
    }
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;
    ~Scoped() { phase_.status_ = previous_; }

   private:
    PostPhase& phase_;
    PostStatus previous_;
  };

 private:
  PostStatus status_ = PostStatus::Started;
};
