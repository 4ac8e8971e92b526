#pragma once

#include "platform/store/EntityDescription.h"

// The "Pellmoor" model: all 22 entities. Raise the version with every change
// of entities or attributes (additions only); stores of a lower version are
// migrated on open, stores of a higher one are refused and moved aside.
[[nodiscard]] const ObjectModel &storeModel();
