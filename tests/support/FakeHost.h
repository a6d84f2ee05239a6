// Test support: a host whose parameter answers a test sets up, installed as the stored
// callbacks for the life of the object.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/HostParams.h"
#include "runtime/Variant.h"

namespace dz::test {

class FakeHost {
 public:
  FakeHost();
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  // Parameter `id` (any index) answers `value`.
  void Answer(int id, Variant value) { answers_[{id, -1}] = std::move(value); }
  // Parameter `id` with cash register `index` answers `value`.
  void AnswerIndexed(int id, int index, Variant value) { answers_[{id, index}] = std::move(value); }
  // Parameter 57 answers with the payment kind list `list` (DZ_VT_PAYMENT_KINDS), which stays
  // the caller's.
  void AnswerPaymentKinds(const DzPaymentKindList* list) { paymentKinds_ = list; }
  // Parameter `id` fails with `message`.
  void Fail(int id, std::string message) { failures_[id] = std::move(message); }

  // How often parameter `id` was asked for.
  int Reads(int id) const;

 private:
  static void DZ_CALL Callback(DzVariant* value, int32_t id, int32_t index);

  std::map<std::pair<int, int>, Variant> answers_;
  std::map<int, std::string> failures_;
  std::optional<const DzPaymentKindList*> paymentKinds_;
  std::map<int, int> reads_;
  HostCallbacks saved_;
};

}  // namespace dz::test
