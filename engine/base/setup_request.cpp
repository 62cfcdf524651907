#include "engine/base/setup_request.h"

void SetupRequest::Ask(SetupAsker asker, std::optional<SetupPage> page) {
  requested_ = true;
  last_asker_ = asker;
  if (page) start_page_ = page;
}

void SetupRequest::Withdraw(SetupWithdrawal reason) {
  requested_ = false;
  last_withdrawal_ = reason;
}
