// Sums of money in Russian words, as cash documents print them.
#pragma once

#include <string>

namespace dz {

// The absolute value of `value`, rounded to kopecks, in words: rubles spelled out with the
// grammatical forms of their number, kopecks as two digits and their word, e.g.
// "Двадцать один рубль 22 копейки ". Starts with a capital letter and ends with a blank (CP1251).
// One thousand million rubles or more gives "*************************".
std::string AmountInWords(long double value);

}  // namespace dz
