#include "tests/textui/application_fixture.h"

#include "platform/base/text.h"

ApplicationTest::ApplicationTest() {
  forms.VarStore(1, "Config", 64).Form(1, u"Main");
  driver.stores[u"Config"] = Bytes(64);
}

void ApplicationTest::Start(uint16_t last_tab) {
  setup_data.AddFormSet(forms);
  for (BuiltInPage& page : setup_data.data.pages) {
    if (page.record.form_id <= last_tab) page.record.parent_page = kRootPage;
  }
  driver.Install(forms);
  EnterSetup();
  StartOnModel(kFirstPage);
}

void ApplicationTest::StartOnModel(uint16_t page) {
  Engine().post_status.Enter(PostStatus::InSetup);
  SelectTextLayout();
  const ApplicationHotKey hot_keys[] = {{{efi::kScanEsc}, [this] { ++escapes; }}};
  auto created =
      own_hot_keys ? std::make_unique<Application>() : std::make_unique<Application>(hot_keys);
  application = created.get();
  RunningTextApplication() = std::move(created);

  ASSERT_TRUE(application->OpenPage(page));
  application->RecordPageChange(kNoPage);
  Draw();
}

void ApplicationTest::Draw() {
  application->PreparePage()->Draw();
  FlushScreen();
}

void ApplicationTest::Offer() {
  ActionSource& source = application->source();
  if (application->PreparePage()->ProcessAction(source) != Status::Success) {
    application->ProcessAction(source);
  }
  source.ClearAction();
  Draw();
}

void ApplicationTest::Press(const std::vector<Key>& keys) {
  Queue(keys);
  while (!script.Finished() || !firmware.keyboard.Empty()) {
    if (application->source().GetAction()) Offer();
  }
}

void ApplicationTest::Type(std::u16string_view text) {
  Press({text.begin(), text.end()});
}

void ApplicationTest::Point(uint32_t column, uint32_t row, PointerEventKind kind) {
  application->source().SetAction(PointerEventRecord{row, column, kind});
  Offer();
}

void ApplicationTest::ExpectBox(std::u16string text) {
  script.Then([this, text] { EXPECT_TRUE(screen.Shows(text)) << Narrow(text); });
}

std::u16string ApplicationTest::Prompt(size_t row) const {
  return std::u16string(
      TrimBlanks(screen.TextAt(kPromptColumn, row, kValueColumn - kPromptColumn)));
}

std::u16string ApplicationTest::Value(size_t row) const {
  std::u16string text = screen.TextAt(kValueColumn, row, 25);
  return text.erase(text.find_last_not_of(u' ') + 1);
}
