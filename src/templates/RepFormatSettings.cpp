#include "templates/RepFormatSettings.h"

namespace dz {

TFormatSettings& RepFormatSettings() {
  static TFormatSettings settings = SystemFormatSettings();
  return settings;
}

}  // namespace dz
