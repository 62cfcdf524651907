#include "engine/values/page_values.h"

#include <algorithm>
#include <vector>

#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/values/first_failure.h"

namespace {

using Questions = std::vector<const ControlRecord*>;

// By variable index: the questions of a page and of every page that can be reached from it.
std::vector<Questions> CollectQuestions(uint16_t first_page) {
  std::vector<Questions> questions(Model().variables.size());
  std::vector<bool> visited(Model().pages.size());
  for (std::vector<uint16_t> pending = {first_page}; !pending.empty();) {
    const uint16_t page = pending.back();
    pending.pop_back();
    if (page >= visited.size() || visited[page]) continue;
    visited[page] = true;
    for (size_t i = 0; const ControlRecord* control = GetPageControl(page, i); ++i) {
      if (control->IsLink()) pending.push_back(control->dest_page);
      if (control->value_width > 0 && !IsConvertedVariable(control->variable_index))
        questions[control->variable_index].push_back(control);
    }
  }
  return questions;
}

// A question that does not fit both is skipped.
void CopyQuestions(const Questions& questions, ByteView from, MutableByteView to) {
  for (const ControlRecord* question : questions) {
    const auto value = Slice(from, question->value_offset, question->value_width);
    if (value && Fits(to.size(), question->value_offset, value->size()))
      std::ranges::copy(*value, to.begin() + question->value_offset);
  }
}

}  // namespace

Status SubmitPageValues(uint16_t page) {
  if (!GetPageRecord(page)) return Status::InvalidParameter;
  const std::vector<Questions> questions = CollectQuestions(page);
  FirstFailure failure;
  for (uint32_t index = 0; index < questions.size(); ++index) {
    if (questions[index].empty()) continue;
    Bytes stored = GetVariableByIndex(index);
    CopyQuestions(questions[index], CopyCacheEntry(index), stored);
    failure.Note(CommitVariable(index, stored));
  }
  return failure.Result();
}

Status DiscardPageValues(uint16_t page) {
  if (!GetPageRecord(page)) return Status::InvalidParameter;
  const std::vector<Questions> questions = CollectQuestions(page);
  for (uint32_t index = 0; index < questions.size(); ++index) {
    if (questions[index].empty()) continue;
    const Bytes stored = GetVariableByIndex(index);
    if (ValueCacheEntry* entry = FindCacheEntry(Values().current, index))
      CopyQuestions(questions[index], stored, *entry);
  }
  return Status::Success;
}
