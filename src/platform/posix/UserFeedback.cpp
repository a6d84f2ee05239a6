#include "platform/UserFeedback.h"

namespace dz {

void Beep(unsigned, unsigned) {}

WaitCursor::WaitCursor() = default;
WaitCursor::~WaitCursor() = default;

}  // namespace dz
