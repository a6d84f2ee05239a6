#include "support/FakeHost.h"

#include "host/HostVariant.h"

namespace dz::test {
namespace {
FakeHost* current = nullptr;
}

FakeHost::FakeHost() : saved_(StoredCallbacks()) {
  current = this;
  StoredCallbacks().param = &FakeHost::Callback;
}

FakeHost::~FakeHost() {
  StoredCallbacks() = saved_;
  current = nullptr;
}

int FakeHost::Reads(int id) const {
  const auto it = reads_.find(id);
  return it == reads_.end() ? 0 : it->second;
}

void DZ_CALL FakeHost::Callback(DzVariant* value, int32_t id, int32_t index) {
  FakeHost& host = *current;
  ++host.reads_[id];
  if (const auto failure = host.failures_.find(id); failure != host.failures_.end()) {
    value->type = DZ_VT_ERROR;
    value->value.string = ToHostString(failure->second);
    return;
  }
  if (id == hpVidOplList && host.paymentKinds_) {
    value->type = DZ_VT_PAYMENT_KINDS;
    value->value.paymentKinds = *host.paymentKinds_;
    return;
  }
  auto answer = host.answers_.find({id, index});
  if (answer == host.answers_.end()) answer = host.answers_.find({id, -1});
  if (answer != host.answers_.end()) ToHostVariant(answer->second, *value);
}

}  // namespace dz::test
