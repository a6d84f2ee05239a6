#include "Generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "ParadoxDatabase.h"
#include "Random.h"
#include "SqliteWriter.h"
#include "db/IsoDateTime.h"
#include "db/Schema.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz::gen {
namespace {

// Texts here are UTF-8: they go to the databases as they are.
using Omit = std::set<std::string, std::less<>>;

constexpr double kMinute = 1.0 / 1440;

double Round2(double v) { return std::round(v * 100) / 100; }
double Round3(double v) { return std::round(v * 1000) / 1000; }

// Litres x price rounded to kopecks, half up, computed exactly in integers (both factors
// have two decimals), so that 31.45 x 52.30 = 1644.835 gives 1644.84.
double Money(double litres, double price) {
  const std::int64_t centilitres = std::llround(litres * 100);
  const std::int64_t kopecks = std::llround(price * 100);
  const std::int64_t product = centilitres * kopecks;  // in 1/10000 rouble
  const std::int64_t rounded = product >= 0 ? (product + 50) / 100 : -((-product + 50) / 100);
  return static_cast<double>(rounded) / 100;
}

struct GradeInfo {
  const char* name;
  double price;
  double density;
};
constexpr GradeInfo kGrades[] = {{"АИ-92", 52.30, 0.745},  {"АИ-95", 57.10, 0.750}, {"ДТ", 64.40, 0.840},
                                 {"АИ-98", 68.90, 0.760},  {"АИ-80", 45.00, 0.730}, {"ДТ-З", 70.20, 0.830},
                                 {"АИ-100", 79.50, 0.765}, {"Газ", 30.10, 0.540}};

// Payment kinds: code, weight in the sales mix, check type of SiloVO.
struct PaymentKind {
  int code;
  int weight;
  int checkType;
};
constexpr PaymentKind kPayments[] = {{0, 40, 0}, {1, 20, 1}, {2, 3, 2}, {3, 3, 3},  {4, 10, 4},
                                     {6, 4, 5},  {8, 4, 3},  {9, 4, 6}, {10, 8, 1}, {12, 2, 5}};
bool IsCardCode(int code) { return code == 6 || code == 10 || code == 12; }

constexpr const char* kOperators[] = {"Иванова О.П.",  "Петров С.В.",   "Сидорова А.А.",
                                      "Кузнецов Д.И.", "Смирнова Е.В.", "Волков А.Н."};
constexpr const char* kCompanies[] = {"ООО Альфа-Транс",  "ЗАО Вектор",        "ИП Сидоров",
                                      "МУП Горавтотранс", "ООО Нефтесервис",   "ООО СтройМеханизация",
                                      "АО ТрансЛогистик", "ООО Агрофирма Заря"};
constexpr const char* kBuyers[] = {"ООО Дорстрой", "ГУП Автодор", "ООО Северный путь", "АО Энергосбыт"};
constexpr const char* kSurnames[] = {"Андреев", "Борисов", "Васильев", "Григорьев", "Дмитриев",
                                     "Егоров",  "Жуков",   "Зайцев",   "Ильин",     "Козлов"};
constexpr const char* kPlateLetters[] = {"А", "В", "Е", "К", "М", "Н", "О", "Р", "С", "Т", "У", "Х"};
constexpr double kNoLimit = 999999999;

std::string Number(std::int64_t value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

std::string Plate(Random& rng) {
  return std::string(kPlateLetters[rng.Int(0, 11)]) + Number(rng.Int(1, 999), 3) + kPlateLetters[rng.Int(0, 11)] +
         kPlateLetters[rng.Int(0, 11)] + std::to_string(rng.Int(0, 1) ? 77 : 50);
}

std::string PersonName(Random& rng) {
  static constexpr const char* initials[] = {"А.", "В.", "Д.", "Е.", "И.", "М.", "Н.", "П.", "С."};
  return std::string(kSurnames[rng.Int(0, 9)]) + " " + initials[rng.Int(0, 8)] + initials[rng.Int(0, 8)];
}

double Vol20(const std::string& grade, double t, double v) {
  const double k = grade.find("ДТ") != std::string::npos ? 0.0008 : 0.0011;
  return v * (1 + 0.000022 * (t - 20)) * (1 + k * (20 - t));
}

// ---------------------------------------------------------------------------------------------
// Goods departments

struct GoodsItem {
  std::int64_t batch;
  double price;
  bool weighted;
};

struct Department {
  std::string name;       // UTF-8
  std::string directory;  // library form
  std::unique_ptr<TDbWriter> writer;
  std::vector<GoodsItem> goods;
  std::int64_t nextDoc = 1;
  std::int64_t nextMotion = 1;
};

struct CategoryInfo {
  const char* name;
  int section;
  const char* goods[4];
  double prices[4];
  bool weighted;
};
constexpr CategoryInfo kCategories[] = {
    {"Автохимия",
     1,
     {"Омыватель стекла 5л", "Антифриз 1л", "Очиститель инжектора", "Полироль"},
     {289, 415, 350, 520},
     false},
    {"Масла",
     2,
     {"Масло моторное 1л", "Масло моторное 4л", "Масло трансмиссионное", "Масло 2Т"},
     {690, 2450, 780, 540},
     false},
    {"Продукты", 3, {"Кофе американо", "Хот-дог", "Шоколад", "Орехи весовые"}, {120, 159, 95, 890}, true},
    {"Напитки", 3, {"Вода 0.5л", "Сок 1л", "Лимонад", "Энергетик"}, {55, 139, 89, 119}, false},
    {"Аксессуары",
     4,
     {"Щетка стеклоочистителя", "Ароматизатор", "Перчатки", "Трос буксировочный"},
     {640, 180, 95, 870},
     false},
};

void CreateDepartmentCatalogue(Department& dep, int index, Random& rng) {
  TDbWriter& w = *dep.writer;
  auto& payment = w.Table("Payment");
  const struct {
    int id;
    const char* name;
    int gsmVo, check;
  } payments[] = {{1, "Наличные", 0, 0}, {2, "Платежная карта", 1, 1}, {3, "Товарные карты", 2, 2}};
  for (const auto& p : payments) {
    payment.Set("ID", std::int64_t{p.id});
    payment.Set("Name", std::string(p.name));
    payment.Set("GsmVO", std::int64_t{p.gsmVo});
    payment.Set("Check", std::int64_t{p.check});
    payment.Insert();
  }
  std::int64_t goodsId = 1;
  for (int c = 0; c < 3; ++c) {
    const CategoryInfo& info = kCategories[(index * 2 + c) % 5];
    const std::int64_t categoryId = c + 1;
    auto& category = w.Table("Category");
    category.Set("ID_Category", categoryId);
    category.Set("Name", std::string(info.name));
    category.Set("KKMSection", std::int64_t{info.section});
    category.Insert();
    for (int g = 0; g < 4; ++g, ++goodsId) {
      auto& goods = w.Table("Goods");
      goods.Set("ID_Goods", goodsId);
      goods.Set("Name", std::string(info.goods[g]));
      goods.Set("ID_Category", categoryId);
      goods.Insert();
      const double price = Round2(info.prices[g] * rng.Real(0.95, 1.05));
      auto& batch = w.Table("Batches");
      batch.Set("ID_P", goodsId);
      batch.Set("ID_Goods", goodsId);
      batch.Set("ZPrice", Round2(price * 0.75));
      batch.Insert();
      dep.goods.push_back({goodsId, price, info.weighted && g == 3});
    }
  }
}

struct GoodsShiftTotals {
  double all = 0;   // net money of sales and returns
  double cash = 0;  // the part paid in cash
};

// Writes one shift's goods documents of a department; returns its net money.
GoodsShiftTotals WriteGoodsShift(Department& dep, Random& rng, double beg, double end, int documents, int registers,
                                 bool receipt, GenSummary& summary) {
  TDbWriter& w = *dep.writer;
  GoodsShiftTotals totals;
  if (receipt) {
    auto& doc = w.Table("Documents");
    doc.Set("ID_Doc", dep.nextDoc);
    doc.Set("Data", DbDateTime{beg + 3 * kMinute});
    doc.Set("Type", std::int64_t{1});
    doc.Set("ClientNum", std::int64_t{0});
    doc.Set("Payment", std::int64_t{0});
    doc.Insert();
    for (const GoodsItem& item : dep.goods) {
      auto& m = w.Table("GoodsMotion");
      m.Set("ID", dep.nextMotion++);
      m.Set("ID_Doc", dep.nextDoc);
      m.Set("ID_P", item.batch);
      m.Set("Type", std::int64_t{1});
      m.Set("Count", double(rng.Int(10, 40)));
      m.Set("ZPrice", Round2(item.price * 0.75));
      m.Set("RPrice", item.price);
      m.Set("PPrice", item.price);
      m.Insert();
    }
    ++dep.nextDoc;
  }
  std::vector<double> times;
  for (int i = 0; i < documents; ++i) times.push_back(rng.Real(beg + 10 * kMinute, end - 5 * kMinute));
  std::sort(times.begin(), times.end());
  for (double when : times) {
    const bool isReturn = rng.Chance(0.04);
    const int type = isReturn ? 3 : 2;
    const bool nonCash = rng.Chance(0.3);
    const int paymentId = nonCash ? static_cast<int>(rng.Int(2, 3)) : 1;
    auto& doc = w.Table("Documents");
    doc.Set("ID_Doc", dep.nextDoc);
    doc.Set("Data", DbDateTime{when});
    doc.Set("Type", std::int64_t{type});
    doc.Set("ClientNum", rng.Int(1, registers));
    doc.Set("Payment", std::int64_t{nonCash ? 1 : 0});
    doc.Insert();
    auto& sale = w.Table("SaleDoc");
    sale.Set("ID_Doc", dep.nextDoc);
    sale.Set("Payment", std::int64_t{paymentId});
    sale.Set("LNR_CardNum", std::string(paymentId == 3 ? "7800" + Number(rng.Int(0, 99999999), 8) : ""));
    sale.Insert();
    const int lines = isReturn ? 1 : static_cast<int>(rng.Int(1, 3));
    for (int l = 0; l < lines; ++l) {
      const GoodsItem& item =
          dep.goods[static_cast<std::size_t>(rng.Int(0, static_cast<std::int64_t>(dep.goods.size()) - 1))];
      const double count = item.weighted ? Round3(rng.Real(0.1, 1.5)) : double(rng.Int(1, 3));
      auto& m = w.Table("GoodsMotion");
      m.Set("ID", dep.nextMotion++);
      m.Set("ID_Doc", dep.nextDoc);
      m.Set("ID_P", item.batch);
      m.Set("Type", std::int64_t{type});
      m.Set("Count", count);
      m.Set("ZPrice", Round2(item.price * 0.75));
      m.Set("RPrice", item.price);
      m.Set("PPrice", item.price);
      m.Insert();
      const double money = (isReturn ? -1 : 1) * count * item.price;
      totals.all += money;
      if (!nonCash) totals.cash += money;
    }
    ++dep.nextDoc;
    ++summary.goodsDocuments;
  }
  totals.all = Round2(totals.all);
  totals.cash = Round2(totals.cash);
  return totals;
}

// ---------------------------------------------------------------------------------------------
// The station

struct Tank {
  int num = 0;
  std::string name;
  int grade = 0;
  double maxVolume = 0;
  double volume = 0;  // measured volume now
  double density = 0;
  double temperature = 12;
  // shift accumulators
  double begVolume = 0, begDensity = 0, begTemperature = 0;
  double received = 0, receivedKg = 0, received20 = 0, pumped = 0, dispensed = 0;
};

struct Nozzle {
  int dispenser = 0;
  int pistolet = 0;
  int tank = 0;
  double mech = 0;
  double el = 0;
  double dispensed = 0;  // this shift
  double spill = 0;      // this shift
};

struct Card {
  std::string number;
  int code;
  double discount;  // percent
};

struct Contractor {
  std::int64_t id;
  std::string name;
  double limitDay, limitWeek, limitMonth;
  std::vector<std::int64_t> cars;
  std::vector<double> carLimits;
  std::vector<std::int64_t> drivers;
  std::vector<std::string> carNames;
  std::map<std::int64_t, double> usedByDay;    // day -> litres
  std::map<std::int64_t, double> usedByMonth;  // year*12+month -> litres
  std::map<std::pair<std::int64_t, std::size_t>, double> carUsedByDay;
  std::int64_t waybill = 1000;
};

struct SaleKey {
  int tank;
  int code;
  bool operator<(const SaleKey& o) const { return tank != o.tank ? tank < o.tank : code < o.code; }
};

struct BonusKey {
  int code;
  std::string sub;
  int grade;
  bool operator<(const BonusKey& o) const {
    if (code != o.code) return code < o.code;
    if (sub != o.sub) return sub < o.sub;
    return grade < o.grade;
  }
};

class StationGenerator {
 public:
  StationGenerator(const GenOptions& options, std::uint64_t seed, std::string directory, std::string azsName,
                   std::vector<Department>* departments, TInserter* dscCards)
      : o_(options),
        rng_(seed),
        writer_(directory, StationSchema(), options.omit),
        azsName_(std::move(azsName)),
        departments_(departments),
        dscCards_(dscCards) {}

  GenSummary Run();

 private:
  bool Has(std::string_view tag) const { return IsIncluded(tag, o_.omit); }
  void SetUpEquipment();
  void SetUpCustomers();
  void Shift(std::int64_t smNum, double beg, double end);
  void Receipts(std::int64_t smNum, double beg, const std::string& op);
  void Sale(std::int64_t smNum, double when, double end, int& checkNum);
  int ChoosePayment();
  void CloseShift(std::int64_t smNum, double beg, double end, const std::string& op);
  double Level(const Tank& t, double volume) const { return Round2(volume / t.maxVolume * 3000); }
  double PriceOf(int grade) const { return prices_[static_cast<std::size_t>(grade)]; }

  const GenOptions& o_;
  Random rng_;
  TDbWriter writer_;
  std::string azsName_;
  std::vector<Department>* departments_;
  TInserter* dscCards_;
  GenSummary summary_;

  std::vector<Tank> tanks_;
  std::vector<Nozzle> nozzles_;
  std::vector<double> prices_;
  std::vector<Card> cards_;
  std::vector<Contractor> contractors_;
  std::int64_t opNum_ = 1;
  std::int64_t couponNumber_ = 100000;
  std::map<SaleKey, std::pair<double, double>> siloSales_;  // litres, money
  std::map<BonusKey, std::pair<double, double>> bonus_;     // litres, money
  std::vector<double> checkNums_;
  int checkCounter_ = 0;
};

void StationGenerator::SetUpEquipment() {
  const int grades = std::min(o_.grades, 8);
  for (int g = 0; g < grades; ++g) prices_.push_back(kGrades[g].price);
  for (int t = 0; t < o_.tanks; ++t) {
    Tank tank;
    tank.num = t;
    tank.name = "Резервуар " + std::to_string(t + 1);
    tank.grade = t % grades;
    tank.maxVolume = 5000.0 * static_cast<double>(rng_.Int(4, 10));
    tank.volume = Round2(tank.maxVolume * rng_.Real(0.5, 0.8));
    tank.density = Round3(kGrades[tank.grade].density + rng_.Real(-0.005, 0.005));
    tank.temperature = Round2(rng_.Real(8, 14));
    tanks_.push_back(tank);
  }
  for (int d = 0; d < o_.dispensers; ++d)
    for (int p = 0; p < o_.nozzlesPerDispenser; ++p) {
      Nozzle n;
      n.dispenser = d;
      n.pistolet = p + 1;
      n.tank = (d * o_.nozzlesPerDispenser + p) % o_.tanks;
      n.mech = Round2(rng_.Real(10000, 900000));
      n.el = Round2(n.mech - rng_.Real(0, 500));
      nozzles_.push_back(n);
    }
}

void StationGenerator::SetUpCustomers() {
  // Cards: every card kind has at least one card.
  const int cardCodes[] = {6, 10, 12};
  const double discounts[] = {0, 1.5, 2, 3, 5};
  for (int i = 0; i < std::max(o_.cards, 3); ++i) {
    Card card;
    card.code = i < 3 ? cardCodes[i] : cardCodes[rng_.Int(0, 2)];
    card.number = "7824" + Number(rng_.Int(0, 999999999999LL), 12);
    card.discount = discounts[rng_.Int(0, 4)];
    cards_.push_back(card);
  }
  std::int64_t carId = 1, driverId = 1;
  auto& contractor = writer_.Table("VDContractor");
  auto& car = writer_.Table("VDCar");
  auto& driver = writer_.Table("VDDriver");
  auto& limits = writer_.Table("vdLimits");
  for (int c = 0; c < o_.contractors; ++c) {
    Contractor k;
    k.id = c + 1;
    k.name = kCompanies[c % 8];
    if (c >= 8) k.name += " " + std::to_string(c / 8 + 1);
    const bool unlimited = c % 4 == 3;
    k.limitDay = unlimited ? kNoLimit : 100.0 * static_cast<double>(rng_.Int(2, 6));
    k.limitWeek = unlimited ? kNoLimit : k.limitDay * 6;
    k.limitMonth = unlimited ? kNoLimit : k.limitDay * 22;
    contractor.Set("ID", k.id);
    contractor.Set("Name", k.name);
    contractor.Set("LimitDay", k.limitDay);
    contractor.Set("LimitWeek", k.limitWeek);
    contractor.Set("LimitMonth", k.limitMonth);
    contractor.Set("LimitVolume", kNoLimit);
    contractor.Insert();
    const double typeLimits[] = {k.limitDay, k.limitWeek, k.limitMonth, kNoLimit};
    for (int type = 0; type < 4; ++type) {
      limits.Set("LimitType", std::int64_t{type});
      limits.Set("CID", k.id);
      limits.Set("Liters", typeLimits[type]);
      limits.Insert();
    }
    for (int i = 0; i < std::max(o_.carsPerContractor, 1); ++i, ++carId) {
      const std::string plate = Plate(rng_);
      car.Set("ID", carId);
      car.Set("CID", k.id);
      car.Set("Name", plate);
      car.Insert();
      const double carLimit = i == 0 && !unlimited ? 80 : kNoLimit;
      if (carLimit != kNoLimit) {
        limits.Set("LimitType", std::int64_t{0});
        limits.Set("CID", k.id);
        limits.Set("CarID", carId);
        limits.Set("Liters", carLimit);
        limits.Insert();
      }
      k.cars.push_back(carId);
      k.carNames.push_back(plate);
      k.carLimits.push_back(carLimit);
    }
    for (int i = 0; i < std::max(o_.driversPerContractor, 1); ++i, ++driverId) {
      driver.Set("ID", driverId);
      driver.Set("CID", k.id);
      driver.Set("Name", PersonName(rng_));
      driver.Insert();
      k.drivers.push_back(driverId);
    }
    contractors_.push_back(std::move(k));
  }
}

int StationGenerator::ChoosePayment() {
  int total = 0;
  for (const PaymentKind& p : kPayments) total += p.weight;
  std::int64_t pick = rng_.Int(0, total - 1);
  for (const PaymentKind& p : kPayments) {
    if (pick < p.weight) return p.code;
    pick -= p.weight;
  }
  return 0;
}

int CheckTypeOf(int code) {
  for (const PaymentKind& p : kPayments)
    if (p.code == code) return p.checkType;
  return 6;
}

void StationGenerator::Receipts(std::int64_t smNum, double beg, const std::string& op) {
  auto& prx = writer_.Table("Prx");
  for (Tank& t : tanks_) {
    const double fill = t.volume / t.maxVolume;
    const bool receive = fill < 0.2 || (fill < 0.45 && rng_.Chance(0.6));
    if (receive) {
      const double room = t.maxVolume * 0.92 - t.volume;
      const double ttn = std::floor(std::min(room, rng_.Real(9000, 24000)) / 10) * 10;
      if (ttn >= 1000) {
        const std::string& grade = kGrades[t.grade].name;
        const double density = Round3(kGrades[t.grade].density + rng_.Real(-0.006, 0.006));
        const double temper = Round2(rng_.Real(5, 20));
        const double fact = Round2(ttn * (1 + rng_.Real(-0.004, 0.003)));
        const double start = beg + 5 * kMinute;
        prx.Set("OpNum", opNum_++);
        prx.Set("SmNum", smNum);
        prx.Set("BegTime", DbDateTime{start});
        prx.Set("EndTime", DbDateTime{start + 40 * kMinute});
        prx.Set("Operator", op);
        prx.Set("SiloName", t.name);
        prx.Set("GSMName", grade);
        prx.Set("CarName", Plate(rng_));
        prx.Set("Prim", PersonName(rng_));
        prx.Set("Prihod", true);
        prx.Set("CarVolTtn", ttn);
        prx.Set("CarVolFact", Round2(ttn * (1 + rng_.Real(-0.002, 0.002))));
        prx.Set("CarUdVesFact", Round3(density + rng_.Real(-0.002, 0.002)));
        prx.Set("CarTemperFact", Round2(temper + rng_.Real(-1, 1)));
        prx.Set("Fact1", fact);
        prx.Set("FactPlotn", Round3(density + rng_.Real(-0.001, 0.001)));
        prx.Set("UdVes", density);
        prx.Set("Temper", temper);
        prx.Set("Delta", Round2(fact - ttn));
        prx.Set("Dopusk", Round2(ttn * 0.0065));
        prx.Set("SiloLevelBefore", Level(t, t.volume));
        prx.Set("SiloLevelAfter", Level(t, t.volume + fact));
        prx.Insert();
        t.density = Round3((t.density * t.volume + density * fact) / (t.volume + fact));
        t.volume = Round2(t.volume + fact);
        t.received = Round2(t.received + fact);
        t.receivedKg = Round2(t.receivedKg + fact * density);
        t.received20 = Round2(t.received20 + Vol20(grade, temper, fact));
        ++summary_.receipts;
      }
    } else if (t.volume > 3000 && rng_.Chance(0.01)) {
      const double volume = Round2(rng_.Real(100, 800));
      prx.Set("OpNum", opNum_++);
      prx.Set("SmNum", smNum);
      prx.Set("BegTime", DbDateTime{beg + 6 * kMinute});
      prx.Set("EndTime", DbDateTime{beg + 9 * kMinute});
      prx.Set("Operator", op);
      prx.Set("SiloName", t.name);
      prx.Set("GSMName", std::string(kGrades[t.grade].name));
      prx.Set("CarName", Plate(rng_));
      prx.Set("Prim", std::string(rng_.Chance(0.5) ? "Откачка в автоцистерну" : "Возврат на нефтебазу"));
      prx.Set("Prihod", false);
      prx.Set("CarVolTtn", volume);
      prx.Set("CarVolFact", volume);
      prx.Set("CarUdVesFact", t.density);
      prx.Set("CarTemperFact", t.temperature);
      prx.Set("Fact1", volume);
      prx.Set("FactPlotn", t.density);
      prx.Set("UdVes", t.density);
      prx.Set("Temper", t.temperature);
      prx.Set("Delta", 0.0);
      prx.Set("Dopusk", 0.0);
      prx.Set("SiloLevelBefore", Level(t, t.volume));
      prx.Set("SiloLevelAfter", Level(t, t.volume - volume));
      prx.Insert();
      t.volume = Round2(t.volume - volume);
      t.pumped = Round2(t.pumped + volume);
      ++summary_.pumpOuts;
    }
  }
}

void StationGenerator::Sale(std::int64_t smNum, double when, double end, int& checkNum) {
  // A nozzle whose tank can give the volume.
  double ordered = 0;
  int op2 = 0;
  const double kind = rng_.Unit();
  Nozzle* nozzle = nullptr;
  for (int attempt = 0; attempt < 6 && nozzle == nullptr; ++attempt) {
    Nozzle& n = nozzles_[static_cast<std::size_t>(rng_.Int(0, static_cast<std::int64_t>(nozzles_.size()) - 1))];
    if (tanks_[static_cast<std::size_t>(n.tank)].volume > 500) nozzle = &n;
  }
  if (nozzle == nullptr) return;
  Tank& tank = tanks_[static_cast<std::size_t>(nozzle->tank)];
  const std::string grade = kGrades[tank.grade].name;
  const double basePrice = PriceOf(tank.grade);
  int code = ChoosePayment();

  // Statement: a contractor and a car with limit left, else the sale is paid in cash.
  Contractor* contractor = nullptr;
  std::size_t carIndex = 0;
  double statementRoom = 0;
  const std::int64_t day = static_cast<std::int64_t>(std::floor(when));
  std::int64_t month = 0;
  if (code == 4 && !contractors_.empty()) {
    const std::string iso = DateTimeToIso(when);
    month = std::stoll(iso.substr(0, 4)) * 12 + std::stoll(iso.substr(5, 2));
    for (int attempt = 0; attempt < 4 && contractor == nullptr; ++attempt) {
      Contractor& k =
          contractors_[static_cast<std::size_t>(rng_.Int(0, static_cast<std::int64_t>(contractors_.size()) - 1))];
      const std::size_t c = static_cast<std::size_t>(rng_.Int(0, static_cast<std::int64_t>(k.cars.size()) - 1));
      const double room = std::min({k.limitDay - k.usedByDay[day], k.limitMonth - k.usedByMonth[month],
                                    k.carLimits[c] - k.carUsedByDay[{day, c}]});
      if (room >= 5) {
        contractor = &k;
        carIndex = c;
        statementRoom = room;
      }
    }
  }
  if (code == 4 && contractor == nullptr) code = 0;
  const Card* card = nullptr;
  if (IsCardCode(code)) {
    for (int attempt = 0; attempt < 20 && card == nullptr; ++attempt) {
      const Card& c = cards_[static_cast<std::size_t>(rng_.Int(0, static_cast<std::int64_t>(cards_.size()) - 1))];
      if (c.code == code) card = &c;
    }
    if (card == nullptr) code = 0;
  }
  const double price = card != nullptr ? Round2(basePrice * (1 - card->discount / 100)) : basePrice;

  double face = 0;
  if (code == 9) {
    static constexpr double faces[] = {10, 20, 30, 50};
    face = faces[rng_.Int(0, 3)];
    ordered = face;
  } else if (kind < 0.3) {
    static constexpr double sums[] = {300, 500, 1000, 1500, 2000};
    op2 = 1;
    ordered = std::floor(sums[rng_.Int(0, 4)] / price * 100) / 100;
  } else if (kind < 0.4) {
    op2 = 2;
    ordered = Round2(rng_.Real(20, 60));
  } else {
    ordered = Round2(rng_.Real(5, 60));
  }
  if (contractor != nullptr) ordered = std::min(ordered, std::floor(statementRoom * 100) / 100);
  ordered = std::min(ordered, std::floor((tank.volume - 200) * 100) / 100);
  if (ordered < 1) return;

  // Underfill: the car took less than ordered. Prepaid cash and terminal sales are refunded
  // (a negative cheque line), or, at the terminal, left as an unperformed refund.
  double litres = ordered;
  bool underfill = false;
  if ((code == 0 || code == 1 || code == 9) && rng_.Chance(0.03)) {
    litres = Round2(ordered * rng_.Real(0.5, 0.95));
    underfill = true;
  }
  const double summa = Money(litres, price);
  const bool prepaid = underfill && code != 9;
  const double paid = prepaid ? Money(ordered, price) : summa;
  const bool backCard = prepaid && code == 1 && rng_.Chance(0.3);
  const int registerNo = static_cast<int>(rng_.Int(1, o_.registers));
  const std::string plate = contractor != nullptr ? contractor->carNames[carIndex] : std::string();
  const std::string trkName = "ТРК-" + std::to_string(nozzle->dispenser + 1);
  const double doneAt = std::min(when + 3 * kMinute, end - kMinute);

  // Dispenser events.
  auto& trk = writer_.Table("Trk");
  auto event = [&](double t, int operation, double l, double s) {
    trk.Set("Time", DbDateTime{t});
    trk.Set("Trk", trkName);
    trk.Set("Client", std::int64_t{registerNo});
    trk.Set("Gsm", grade);
    trk.Set("Operation", std::int64_t{operation});
    trk.Set("Op1", std::int64_t{code});
    trk.Set("Op2", std::int64_t{op2});
    trk.Set("Liters", l);
    trk.Set("Summa", s);
    trk.Set("AutoMobil", plate);
    trk.Insert();
  };
  event(when, 0, ordered, Money(ordered, price));
  if (rng_.Chance(0.01)) event(when + kMinute, 2, 0, 0);
  event(doneAt, underfill ? 4 : 3, litres, summa);

  // Cheque lines.
  auto& check = writer_.Table("BCheck");
  auto line = [&](double t, double s, double q) {
    check.Set("Data", DbDateTime{t});
    check.Set("Summa", s);
    check.Set("Kolvo", q);
    check.Set("Price", price);
    check.Set("Client", std::int64_t{registerNo});
    check.Set("VidOpl", std::int64_t{code});
    check.Set("TrkIndex", std::int64_t{nozzle->dispenser});
    check.Set("CheckNum", std::int64_t{++checkNum});
    check.Set("SmNum", smNum);
    check.Set("GSM", grade);
    check.Insert();
  };
  line(when, paid, prepaid ? ordered : litres);
  if (prepaid && !backCard) {
    line(doneAt, Round2(summa - paid), Round2(litres - ordered));
    ++summary_.refunds;
  }
  if (backCard) {
    auto& back = writer_.Table("BackCard");
    std::string tran;
    const std::int64_t length = rng_.Int(60, 100);
    for (std::int64_t i = 0; i < length; ++i) tran.push_back(static_cast<char>(rng_.Int(0, 255)));
    back.Set("Data", DbDateTime{doneAt});
    back.Set("TipCard", std::string(rng_.Chance(0.5) ? "VISA" : "MC"));
    back.Set("NumberCard", "4276" + Number(rng_.Int(0, 999999999999LL), 12));
    back.Set("GSM", grade);
    back.Set("Liters", Round2(ordered - litres));
    back.Set("Summa", Round2(paid - summa));
    back.Set("Tran", DbBlob{tran});
    back.Set("Trk", std::int64_t{nozzle->dispenser + 1});
    back.Insert();
    ++summary_.backCards;
  }

  // The sale.
  auto& log = writer_.Table("LogTran");
  log.Set("Data", DbDateTime{doneAt});
  log.Set("GSMName", grade);
  std::string buyer;
  if (card != nullptr)
    buyer = card->number;
  else if (contractor != nullptr)
    buyer = plate;
  else if (code == 8)
    buyer = kBuyers[rng_.Int(0, 3)];
  log.Set("Pokupatel", buyer);
  log.Set("GSMPrice", price);
  if (card != nullptr)
    log.Set("BasePrice", basePrice);
  else
    log.Set("BasePrice", price);
  log.Set("Liter", litres);
  log.Set("Summa", summa);
  log.Set("Plotn", tank.density);
  log.Set("VidOpl", std::int64_t{code});
  if (contractor != nullptr) {
    log.Set("PListNum", std::to_string(++contractor->waybill));
    log.Set("IDCnt", contractor->id);
    log.Set("IDCar", contractor->cars[carIndex]);
    log.Set("IDDrv", contractor->drivers[static_cast<std::size_t>(
                         rng_.Int(0, static_cast<std::int64_t>(contractor->drivers.size()) - 1))]);
    contractor->usedByDay[day] += litres;
    contractor->usedByMonth[month] += litres;
    contractor->carUsedByDay[{day, carIndex}] += litres;
    ++summary_.statementSales;
  }
  log.Insert();

  if (code == 9) {
    auto& coupon = writer_.Table("CouponList");
    coupon.Set("CDate", DbDateTime{doneAt});
    coupon.Set("GSM", grade);
    coupon.Set("ID", Number(++couponNumber_, 8));
    coupon.Set("Litre", face);
    coupon.Set("UseLitre", litres);
    coupon.Set("VidOplat", std::int64_t{9});
    coupon.Insert();
    ++summary_.couponSales;
  }
  if (card != nullptr) {
    ++summary_.cardSales;
    if (code == 6 || code == 10) {
      auto& b = bonus_[{code, card->discount >= 3 ? "Золотая" : "Стандарт", tank.grade}];
      b.first += litres;
      b.second += summa;
    }
    if (code == 10 && dscCards_ != nullptr) {
      dscCards_->Set("CardNum", card->number);
      dscCards_->Set("AZSName", azsName_);
      dscCards_->Set("GSM", grade);
      dscCards_->Set("dat", DbDateTime{doneAt});
      dscCards_->Set("VidOpl", std::int64_t{code});
      dscCards_->Set("SumLiter", litres);
      dscCards_->Set("sumRubl", summa);
      dscCards_->Insert();
    }
  }

  // Counters and the tank.
  double spill = 0;
  if (Has("Pereliv") && rng_.Chance(0.005)) spill = Round2(rng_.Real(0.05, 0.3));
  nozzle->dispensed = Round2(nozzle->dispensed + litres);
  nozzle->spill = Round2(nozzle->spill + spill);
  tank.volume = Round2(tank.volume - litres);
  tank.dispensed = Round2(tank.dispensed + litres);
  auto& s = siloSales_[{nozzle->tank, code}];
  s.first = Round2(s.first + litres);
  s.second = Round2(s.second + summa);
  ++summary_.sales;
}

void StationGenerator::CloseShift(std::int64_t smNum, double beg, double end, const std::string& op) {
  // Dispenser counters.
  auto& smTrk = writer_.Table("SmTrk");
  for (Nozzle& n : nozzles_) {
    const Tank& t = tanks_[static_cast<std::size_t>(n.tank)];
    const double begMech = n.mech, begEl = n.el;
    n.mech = Round2(n.mech + n.dispensed + n.spill);
    n.el = Round2(n.el + n.dispensed);
    smTrk.Set("SmNum", smNum);
    smTrk.Set("TrkIndex", std::int64_t{n.dispenser});
    smTrk.Set("Pistolet", std::int64_t{n.pistolet});
    smTrk.Set("GSMName", std::string(kGrades[t.grade].name));
    smTrk.Set("TrkNum", std::to_string(n.dispenser + 1));
    smTrk.Set("GSMPrice", PriceOf(t.grade));
    smTrk.Set("TrkBeg", begMech);
    smTrk.Set("TrkEnd", n.mech);
    smTrk.Set("TrkSmena", n.dispensed);
    smTrk.Set("TrkSmenaM", n.dispensed);
    smTrk.Set("TrkSmenaCor", n.dispensed);
    smTrk.Set("BegElCounter", begEl);
    smTrk.Set("EndElCounter", n.el);
    smTrk.Set("ElCounter", n.dispensed);
    smTrk.Set("Pereliv", n.spill);
    smTrk.Set("SiloNum", std::int64_t{n.tank});
    smTrk.Set("UdVes", t.density);
    smTrk.Insert();
    n.dispensed = 0;
    n.spill = 0;
  }
  // Tanks: the book balance and the measured one.
  auto& smSilo = writer_.Table("SmSilo");
  for (Tank& t : tanks_) {
    const std::string grade = kGrades[t.grade].name;
    const double rash = Round2(t.dispensed + t.pumped);
    const double calcEnd = Round2(t.begVolume + t.received - rash);
    const double measuredEnd = Round2(std::max(0.0, calcEnd + rng_.Real(-0.002, 0.002) * std::max(rash, 100.0)));
    t.volume = measuredEnd;
    t.temperature = Round2(std::clamp(t.temperature + rng_.Real(-0.8, 0.8), -5.0, 25.0));
    const double d = t.density, db = t.begDensity;
    const double begCalc20 = Vol20(grade, t.begTemperature, t.begVolume);
    const double endCalc20 = Round2(Vol20(grade, t.temperature, calcEnd));
    const double rash20 = Round2(Vol20(grade, t.temperature, rash));
    const auto set = [&](const char* column, double v) { smSilo.Set(column, v); };
    smSilo.Set("SmNum", smNum);
    smSilo.Set("SiloNum", std::int64_t{t.num});
    smSilo.Set("SiloName", t.name);
    smSilo.Set("GsmName", grade);
    set("MaxVolume", t.maxVolume);
    set("GsmPrice", PriceOf(t.grade));
    set("SiloBeg", Level(t, t.begVolume));
    set("SiloBegL", t.begVolume);
    set("SiloBeg20L", Round2(begCalc20));
    set("SiloBegCalcL", t.begVolume);
    set("SiloBegCalcKg", Round2(t.begVolume * db));
    set("SiloBegCalc20L", Round2(begCalc20));
    set("SiloBegCalcRev", t.begVolume);
    set("BegCalcRevKg", Round2(t.begVolume * db));
    set("SiloEnd", Level(t, measuredEnd));
    set("SiloEndL", measuredEnd);
    set("SiloEndCalc", Level(t, calcEnd));
    set("SiloEndCalcL", calcEnd);
    set("SiloEndCalcKg", Round2(calcEnd * d));
    set("SiloEndCalc20L", endCalc20);
    set("SiloEndCalcRev", Level(t, calcEnd));
    set("SiloEndCalcRevL", calcEnd);
    set("SiloEndCalcRevKg", Round2(calcEnd * d));
    set("SiloPrx", t.received);
    set("SiloPrx20", t.received20);
    set("SiloPrxRev", 0);
    set("SiloPrKg", t.receivedKg);
    set("PrxFact", t.received);
    set("PrxFactKg", t.receivedKg);
    set("SiloRashL", rash);
    set("SiloRashKg", Round2(rash * d));
    set("SiloRash20L", rash20);
    set("SiloRashFact", Round2(t.begVolume + t.received - measuredEnd));
    set("SiloRashFactKg", Round2((t.begVolume + t.received - measuredEnd) * d));
    set("SiloDebit20", rash20);
    set("SiloTemper", t.temperature);
    set("SiloWasser", Round2(rng_.Real(0, 15)));
    set("UdVes", d);
    set("UdVesBeg", db);
    set("UdVesEnd", d);
    set("SiloRsxRev", 0);
    set("SiloRsxRevR", 0);
    smSilo.Insert();
  }
  // Sales by tank and payment kind.
  auto& siloVo = writer_.Table("SiloVO");
  double cashFuel = 0;
  for (const auto& [key, value] : siloSales_) {
    const Tank& t = tanks_[static_cast<std::size_t>(key.tank)];
    siloVo.Set("SmNum", smNum);
    siloVo.Set("SiloNum", std::int64_t{key.tank});
    siloVo.Set("VidOpl", std::int64_t{key.code});
    siloVo.Set("CheckType", std::int64_t{CheckTypeOf(key.code)});
    siloVo.Set("GsmName", std::string(kGrades[t.grade].name));
    siloVo.Set("GsmPrice", PriceOf(t.grade));
    siloVo.Set("Litre", value.first);
    siloVo.Set("Kg", Round3(value.first * t.density));
    siloVo.Set("Summa", value.second);
    siloVo.Set("SiloRsxRev", 0.0);
    siloVo.Set("SiloRsxRevR", 0.0);
    siloVo.Set("UdVes", t.density);
    siloVo.Insert();
    if (key.code == 0) cashFuel += value.second;
  }
  siloSales_.clear();
  // Bonus accruals.
  auto& bonus = writer_.Table("Bonus");
  for (const auto& [key, value] : bonus_) {
    const double basePrice = PriceOf(key.grade);
    bonus.Set("SmenaNum", smNum);
    bonus.Set("VidOpl", std::int64_t{key.code});
    bonus.Set("SubVidOpl", key.sub);
    bonus.Set("GSM", std::string(kGrades[key.grade].name));
    bonus.Set("Porog", key.sub == "Золотая" ? 500.0 : 0.0);
    bonus.Set("NameBonus", std::string("Скидка по карте"));
    bonus.Set("Price", basePrice);
    bonus.Set("ProdanoL", Round2(value.first));
    bonus.Set("BonusL", Round2(value.first - value.second / basePrice));
    bonus.Set("Summa", Round2(value.second));
    bonus.Set("KA", std::int64_t{key.code == 6 ? 1 : 0});
    bonus.Insert();
  }
  bonus_.clear();
  // Goods of the trade departments in this shift.
  GoodsShiftTotals goods;
  if (departments_ != nullptr) {
    const int documents = std::max(2, o_.salesPerShift / 8);
    for (Department& dep : *departments_) {
      const GoodsShiftTotals t =
          WriteGoodsShift(dep, rng_, beg, end, documents, o_.registers, smNum % 20 == 1, summary_);
      goods.all += t.all;
      goods.cash += t.cash;
    }
  }
  // The shift log.
  const bool secondRegister = Has("TovarKKM") && Has("KKM2");
  auto& log = writer_.Table("SmLog");
  log.Set("SmNum", smNum);
  log.Set("BegTime", DbDateTime{beg});
  log.Set("EndTime", DbDateTime{end});
  log.Set("Operator", op);
  log.Set("Operator2", std::string(smNum % 3 == 0 ? kOperators[(smNum + 2) % 6] : ""));
  log.Set("Operator3", std::string());
  log.Set("InKKM", 2000.0);
  log.Set("OutKKM", Round2(2000 + cashFuel + (secondRegister ? 0 : goods.cash)));
  log.Set("SummaTovary", Round2(goods.all));
  log.Set("InKKM2", 500.0);
  log.Set("OutKKM2", Round2(500 + (secondRegister ? goods.cash : 0)));
  log.Set("TovarKKM", secondRegister);
  log.Insert();
}

void StationGenerator::Shift(std::int64_t smNum, double beg, double end) {
  const std::string op = kOperators[(smNum - 1) % 6];
  for (Tank& t : tanks_) {
    t.begVolume = t.volume;
    t.begDensity = t.density;
    t.begTemperature = t.temperature;
    t.received = t.receivedKg = t.received20 = t.pumped = t.dispensed = 0;
  }
  Receipts(smNum, beg, op);
  const int count = static_cast<int>(std::round(o_.salesPerShift * rng_.Real(0.8, 1.2)));
  std::vector<double> times;
  for (int i = 0; i < count; ++i) times.push_back(rng_.Real(beg + 10 * kMinute, end - 5 * kMinute));
  std::sort(times.begin(), times.end());
  int checkNum = static_cast<int>((smNum - 1) * 10000);
  for (double when : times) Sale(smNum, when, end, checkNum);
  CloseShift(smNum, beg, end, op);
  ++summary_.shifts;
}

GenSummary StationGenerator::Run() {
  SetUpEquipment();
  SetUpCustomers();
  const double start =
      *IsoToDateTime(Number(o_.startYear, 4) + "-" + Number(o_.startMonth, 2) + "-" + Number(o_.startDay, 2));
  const double length = 1.0 / o_.shiftsPerDay;
  std::int64_t smNum = 0;
  for (int day = 0; day < o_.days; ++day) {
    // Prices move now and then, always at the start of a day.
    if (day > 0 && day % 10 == 0)
      for (double& p : prices_) p = Round2(p * (1 + rng_.Real(0.003, 0.015)));
    for (int k = 0; k < o_.shiftsPerDay; ++k) {
      const double beg = start + day + 8.0 / 24 + k * length;
      Shift(++smNum, beg, beg + length - kMinute);
    }
  }
  writer_.Finish();
  return summary_;
}

}  // namespace

namespace {

// The databases are generated in SQLite; in the Paradox format each is then rewritten as
// Paradox tables.
void WriteInFormat(const GenOptions& options, const std::vector<std::string>& directories) {
  if (options.format != DatabaseFormat::Paradox) return;
  for (const std::string& directory : directories) ConvertToParadox(directory, options.paradoxBlockKb);
}

}  // namespace

void ValidateOptions(const GenOptions& o) {
  const auto require = [](bool ok, const char* what) {
    if (!ok) throw EConvertError(std::string("Invalid generator option: ") + what);
  };
  require(o.days >= 1 && o.days <= 36600, "days must be 1..36600");
  require(o.shiftsPerDay >= 1 && o.shiftsPerDay <= 4, "shifts per day must be 1..4");
  require(o.grades >= 1 && o.grades <= 8, "grades must be 1..8");
  require(o.tanks >= o.grades && o.tanks <= 64, "tanks must be at least the grades and at most 64");
  require(o.dispensers >= 1 && o.dispensers <= 64, "dispensers must be 1..64");
  require(o.nozzlesPerDispenser >= 1 && o.nozzlesPerDispenser <= 8, "nozzles per dispenser must be 1..8");
  require(o.salesPerShift >= 0 && o.salesPerShift <= 100000, "sales per shift must be 0..100000");
  require(o.contractors >= 0 && o.contractors <= 1000, "contractors must be 0..1000");
  require(o.carsPerContractor >= 1 && o.carsPerContractor <= 100, "cars per contractor must be 1..100");
  require(o.driversPerContractor >= 1 && o.driversPerContractor <= 100, "drivers per contractor must be 1..100");
  require(o.cards >= 0 && o.cards <= 100000, "cards must be 0..100000");
  require(o.registers >= 1 && o.registers <= 16, "registers must be 1..16");
  require(o.departments >= 0 && o.departments <= 16, "departments must be 0..16");
  require(o.stations >= 0 && o.stations <= 64, "stations must be 0..64");
  require(o.paradoxBlockKb >= 1 && o.paradoxBlockKb <= 32, "Paradox block size must be 1..32 KB");
  require(
      IsoToDateTime(Number(o.startYear, 4) + "-" + Number(o.startMonth, 2) + "-" + Number(o.startDay, 2)).has_value() &&
          o.startYear >= 1900 && o.startYear <= 9000,
      "start date is not a date");
  for (const std::string& tag : o.omit) {
    bool known = false;
    for (std::string_view part : OptionalParts()) known = known || part == tag;
    require(known, "unknown optional part to leave out");
  }
}

GenSummary GenerateStation(const GenOptions& options, const std::string& directory) {
  ValidateOptions(options);
  StationGenerator station(options, options.seed, directory, "АЗС", nullptr, nullptr);
  const GenSummary summary = station.Run();
  WriteInFormat(options, {directory});
  return summary;
}

GenSummary GenerateAll(const GenOptions& options) {
  ValidateOptions(options);
  // The directories are station paths; a native one ("/tmp/x/") is refused rather than written.
  for (const std::string* directory : {&options.stationDirectory, &options.goodsDirectory, &options.officeDirectory})
    CheckWindowsPath(*directory);
  Random seeds(options.seed ^ 0xD1B54A32D192ED03ull);
  // Departments.
  std::vector<Department> departments;
  std::string list;
  for (int d = 0; d < options.departments; ++d) {
    Department dep;
    dep.name = "Отдел " + std::to_string(d + 1);
    dep.directory = options.goodsDirectory + "Dep" + std::to_string(d + 1) + "\\";
    dep.writer = std::make_unique<TDbWriter>(dep.directory, GoodsSchema(), options.omit);
    Random catalogue(seeds.Next());
    CreateDepartmentCatalogue(dep, d, catalogue);
    list += Utf8ToCp1251(dep.name) + "=" + dep.directory + "\r\n";
    departments.push_back(std::move(dep));
  }
  std::vector<std::string> written = {options.stationDirectory};
  for (const Department& dep : departments) written.push_back(dep.directory);
  GenSummary summary;
  {
    StationGenerator station(options, seeds.Next(), options.stationDirectory, "АЗС", &departments, nullptr);
    summary = station.Run();
  }
  for (Department& dep : departments) dep.writer->Finish();
  if (options.departments > 0) {
    const std::string folder = options.departmentList.substr(0, options.departmentList.find_last_of('\\') + 1);
    if (!folder.empty()) ForceDirectories(folder);
    WriteFileBytes(options.departmentList, list);
  }
  // The office and its stations.
  if (options.stations > 0) {
    TDbWriter office(options.officeDirectory, OfficeSchema(), options.omit);
    auto& stations = office.Table("Office");
    for (int s = 1; s <= options.stations; ++s) {
      const std::string name = "АЗС №" + std::to_string(s);
      const std::string directory = options.officeDirectory + "AZS" + std::to_string(s) + "\\";
      stations.Set("AZSNumber", std::int64_t{s});
      stations.Set("AZSName", name);
      stations.Set("AZSPhone", "(495) 555-01-" + Number(s, 2));
      stations.Set("DBPath", Cp1251ToUtf8(directory));
      stations.Insert();
      StationGenerator station(options, seeds.Next(), directory, name, nullptr, &office.Table("DscCards"));
      station.Run();
      written.push_back(directory);
    }
    office.Finish();
    written.push_back(options.officeDirectory);
  }
  WriteInFormat(options, written);
  return summary;
}

}  // namespace dz::gen
