// Variant construction, copying and arrays.
#include "runtime/Variant.h"

#include <climits>
#include <utility>

#include "runtime/VariantInternal.h"

namespace dz {

struct Variant::ArrayData {
  int low = 0;
  std::vector<Variant> items;  // items[i] is the element low + i
};

namespace {

constexpr const char* kBadIndex = "Variant or safe array index out of bounds";

// Number of elements of low..high, or throws when high < low - 1.
std::size_t ArrayLength(int low, int high) {
  const long long length = static_cast<long long>(high) - low + 1;
  if (length < 0) throw EVariantArrayCreateError("Error creating variant or safe array");
  return static_cast<std::size_t>(length);
}

}  // namespace

namespace variant_detail {

void ThrowCastError(VarType from, VarType to) {
  throw EVariantTypeCastError(std::string("Could not convert variant of type (") + VarTypeName(from) + ") into type (" +
                              VarTypeName(to) + ")");
}

void ThrowOverflowError(VarType from, VarType to) {
  throw EVariantOverflowError(std::string("Overflow while converting variant of type (") + VarTypeName(from) +
                              ") into type (" + VarTypeName(to) + ")");
}

}  // namespace variant_detail

const char* VarTypeName(VarType type) {
  switch (type) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::Boolean:
      return "Boolean";
    case VarType::Integer:
      return "Integer";
    case VarType::Int64:
      return "Int64";
    case VarType::Double:
      return "Double";
    case VarType::Currency:
      return "Currency";
    case VarType::Date:
      return "Date";
    case VarType::String:
      return "String";
    case VarType::Array:
      return "Array Variant";
  }
  return "Unknown";
}

Variant::Variant() = default;
Variant::Variant(bool value) : type_(VarType::Boolean) { bool_ = value; }
Variant::Variant(int value) : type_(VarType::Integer) { int_ = value; }
Variant::Variant(std::int64_t value) : type_(VarType::Int64) { int_ = value; }
Variant::Variant(double value) : type_(VarType::Double) { double_ = value; }
Variant::Variant(Currency value) : type_(VarType::Currency) { currency_ = value; }
Variant::Variant(std::string value) : type_(VarType::String), string_(std::move(value)) {}
Variant::Variant(std::string_view value) : type_(VarType::String), string_(value) {}
Variant::Variant(const char* value) : type_(VarType::String), string_(value ? value : "") {}

Variant Variant::Null() {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}

Variant Variant::FromDate(TDateTime value) {
  Variant v(value);
  v.type_ = VarType::Date;
  return v;
}

Variant Variant::Array(int low, int high) {
  const std::size_t length = ArrayLength(low, high);
  Variant v;
  v.array_ = std::make_unique<ArrayData>();
  v.array_->low = low;
  v.array_->items.resize(length);
  v.type_ = VarType::Array;
  return v;
}

Variant Variant::Array(int low1, int high1, int low2, int high2) {
  ArrayLength(low2, high2);  // reject bad inner bounds even when there are no rows
  Variant table = Array(low1, high1);
  for (Variant& row : table.array_->items) row = Array(low2, high2);
  return table;
}

Variant Variant::ArrayOf(std::vector<Variant> elements, int low) {
  if (static_cast<long long>(low) + static_cast<long long>(elements.size()) - 1 > INT_MAX)
    throw EVariantArrayCreateError("Error creating variant or safe array");
  Variant v;
  v.array_ = std::make_unique<ArrayData>();
  v.array_->low = low;
  v.array_->items = std::move(elements);
  v.type_ = VarType::Array;
  return v;
}

Variant::Variant(const Variant& other)
    : type_(other.type_),
      bool_(other.bool_),
      int_(other.int_),
      double_(other.double_),
      currency_(other.currency_),
      string_(other.string_) {
  if (other.array_) array_ = std::make_unique<ArrayData>(*other.array_);
}

Variant::Variant(Variant&& other) noexcept { *this = std::move(other); }

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    Variant copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    type_ = std::exchange(other.type_, VarType::Empty);
    bool_ = std::exchange(other.bool_, false);
    int_ = std::exchange(other.int_, 0);
    double_ = std::exchange(other.double_, 0.0);
    currency_ = std::exchange(other.currency_, Currency());
    string_ = std::exchange(other.string_, std::string());
    array_ = std::move(other.array_);
  }
  return *this;
}

Variant::~Variant() = default;

const Variant::ArrayData& Variant::Items() const {
  if (type_ != VarType::Array) throw EVariantInvalidArgError("Invalid argument");
  return *array_;
}

Variant::ArrayData& Variant::Items() {
  if (type_ != VarType::Array) throw EVariantInvalidArgError("Invalid argument");
  return *array_;
}

int Variant::LowBound() const { return Items().low; }

int Variant::HighBound() const {
  const ArrayData& data = Items();
  return static_cast<int>(static_cast<long long>(data.low) + static_cast<long long>(data.items.size()) - 1);
}

const Variant& Variant::operator[](int index) const {
  const ArrayData& data = Items();
  const long long offset = static_cast<long long>(index) - data.low;
  if (offset < 0 || offset >= static_cast<long long>(data.items.size())) throw EVariantBadIndexError(kBadIndex);
  return data.items[static_cast<std::size_t>(offset)];
}

Variant& Variant::operator[](int index) { return const_cast<Variant&>(static_cast<const Variant&>(*this)[index]); }

bool VarIsArray(const Variant& v) { return v.IsArray(); }
bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }

namespace {

// The array whose bounds are those of `dimension`, following first elements into nested arrays.
const Variant& DimensionArray(const Variant& v, int dimension) {
  if (!v.IsArray()) throw EVariantInvalidArgError("Invalid argument");
  if (dimension < 1) throw EVariantBadIndexError(kBadIndex);
  const Variant* level = &v;
  for (int d = 1; d < dimension; ++d) {
    if (level->HighBound() < level->LowBound()) throw EVariantBadIndexError(kBadIndex);
    level = &(*level)[level->LowBound()];
    if (!level->IsArray()) throw EVariantBadIndexError(kBadIndex);
  }
  return *level;
}

}  // namespace

int VarArrayLowBound(const Variant& v, int dimension) { return DimensionArray(v, dimension).LowBound(); }
int VarArrayHighBound(const Variant& v, int dimension) { return DimensionArray(v, dimension).HighBound(); }

}  // namespace dz
