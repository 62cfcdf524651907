// The form set from which boot and driver options are deleted.
#pragma once

#include "board/support/form_set.h"

class DeletionForms : public PublishedFormSet {
 public:
  // Publishes the compiled form set with the options that the variables now hold in its two lists.
  Status Start(ByteView package_list);
};
