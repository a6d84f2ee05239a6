// Helpers shared by the Variant*.cpp files; not part of the runtime's interface.
#pragma once

#include <string>
#include <string_view>

#include "runtime/DateTime.h"
#include "runtime/Variant.h"

namespace dz::variant_detail {

// EVariantTypeCastError "Could not convert variant of type (<from>) into type (<to>)".
[[noreturn]] void ThrowCastError(VarType from, VarType to);
// EVariantOverflowError "Overflow while converting variant of type (<from>) into type (<to>)".
[[noreturn]] void ThrowOverflowError(VarType from, VarType to);

// Readers of the text of a String variant with the system format settings; `target` names the
// type in the cast error they throw when the text is not one.
long double TextToNumber(std::string_view text, VarType target);
// An integer text read exactly (decimal, "$"/"0x" hex); false when the text is not one.
bool TextToInt64(std::string_view text, std::int64_t& result);
bool TextToBoolean(std::string_view text);
TDateTime TextToDate(std::string_view text);

}  // namespace dz::variant_detail
