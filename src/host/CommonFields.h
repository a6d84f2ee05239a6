// The fields every report sets (SetCommonFields): the station's and organisation's details,
// the present moment and the cash register, with where each value comes from.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "host/HostParams.h"

namespace dz {

struct CommonField {
  std::string_view name;
  int param;  // host parameter; -1 for INN/KPP
};

// The header fields in the order they are set.
inline constexpr std::array<CommonField, 16> kCommonFields = {{
    {"AZS", hpAZSName},
    {"OrgName", hpOrgName},
    {"SubOrgName", hpSubOrgName},
    {"Address", hpAddress},
    {"INN", hpINN},
    {"KPP", hpKPP},
    {"INN/KPP", -1},
    {"RSchet", hpRSchet},
    {"KSchet", hpKSchet},
    {"BankName", hpBankName},
    {"BIK", hpBIK},
    {"OKPO", hpOKPO},
    {"HeadName", hpHeadName},
    {"AccountantName", hpAccountantName},
    {"ManagerName", hpManagerName},
    {"OperatorName", hpOperatorName},
}};

struct MomentField {
  std::string_view name;
  std::string_view format;
};
inline constexpr std::array<MomentField, 3> kMomentFields = {{
    {"CurDate", "dd.mm.yyyy"},
    {"CurTime", "hh:nn:ss"},
    {"CurDateTime", "dd.mm.yyyy hh:nn:ss"},
}};

struct KKMField {
  std::string_view name;
  int param;
};
inline constexpr std::array<KKMField, 3> kKKMFields = {{
    {"KKMModel", hpKKMModel},
    {"KKMNum", hpKKMNum},
    {"KKMRNum", hpKKMRegNum},
}};

// Their names, in the order they are set.
inline std::vector<std::string_view> CommonFieldNames() {
  std::vector<std::string_view> names;
  for (const CommonField& field : kCommonFields) names.push_back(field.name);
  for (const MomentField& field : kMomentFields) names.push_back(field.name);
  for (const KKMField& field : kKKMFields) names.push_back(field.name);
  return names;
}

}  // namespace dz
