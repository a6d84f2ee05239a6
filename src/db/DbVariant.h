// Conversions between the layer's values and the runtime's Variant, for builders and the
// host interface, which speak variants.
#pragma once

#include "db/FieldTypes.h"
#include "runtime/Variant.h"

namespace dz {

// Empty and Null become null; dates become date-times; strings stay CP1251. An array raises
// EDatabaseError.
DbValue ToDbValue(const Variant& value);

// Null for null; integers, floats, Booleans, date-times and strings as such; blobs as strings.
Variant ToVariant(const DbValue& value);

}  // namespace dz
