/*
 * A station host in plain C, built against an installed libdezedaza (pkg-config or
 * find_package) and linked to it: initialises the library, asks for one report and prints
 * its text (CP1251) to standard output.
 *
 *   dz-c-host CODE [INTEGER...]     the arguments become the report's argument array
 * Exit status: 0 report printed, 3 code not handled, 1 failure.
 */
#include <dezedaza/dezedaza.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The station's parameters (CP1251); every other one fails, as a host that cannot answer. */
enum AnswerKind { TEXT, INTEGER, BOOLEAN, DATE };
struct Answer {
  int32_t id;
  enum AnswerKind kind;
  const char* text;
  double number;
};
static const struct Answer kAnswers[] = {
    {0, INTEGER, NULL, 3},                             /* hpCurSmNum */
    {1, DATE, NULL, 46328.0},                          /* hpCurSmBegTime: 2026-11-02 00:00 */
    {2, TEXT, "\xCE\xEF\xE5\xF0\xE0\xF2\xEE\xF0", 0},  /* hpOperator "Оператор" */
    {5, TEXT, "C:\\ZORI\\FORMS\\SOURCE\\", 0},         /* hpFormsSourceDir */
    {8, BOOLEAN, NULL, 0},                             /* hpOfficeReports */
    {9, INTEGER, NULL, 2},                             /* hpDecimals2 */
    {13, TEXT, "\xC0\xC7\xD1 \xB9\x31", 0},            /* hpAZSName "АЗС №1" */
    {23, TEXT, "", 0},                                 /* hpVidOplNames */
    {18, TEXT, "0001", 0},                             /* hpKKMRegNum */
    {35, TEXT, "\xCE\xCE\xCE \xC7\xE0\xF0\xFF", 0},    /* hpOrgName "ООО Заря" */
    {36, TEXT, "", 0},                                 /* hpSubOrgName */
    {37, TEXT, "\xD2\xE2\xE5\xF0\xFC", 0},             /* hpAddress "Тверь" */
    {38, TEXT, "6901000001", 0},                       /* hpINN */
    {39, TEXT, "", 0},                                 /* hpHeadName */
    {40, TEXT, "", 0},                                 /* hpAccountantName */
    {41, TEXT, "", 0},                                 /* hpManagerName */
    {42, TEXT, "\xCE\xEF\xE5\xF0\xE0\xF2\xEE\xF0", 0}, /* hpOperatorName "Оператор" */
    {43, TEXT, "", 0},                                 /* hpKKMModel */
    {44, TEXT, "", 0},                                 /* hpKKMNum */
    {45, BOOLEAN, NULL, 0},                            /* hpGoodsViaKKM */
    {46, INTEGER, NULL, 0},                            /* hpGoodsAccountKind */
    {56, INTEGER, NULL, 1},                            /* hpReportsType */
    {57, TEXT, "", 0},                                 /* hpVidOplList: no list */
    {60, TEXT, "690101001", 0},                        /* hpKPP */
    {61, TEXT, "", 0},                                 /* hpRSchet */
    {62, TEXT, "", 0},                                 /* hpKSchet */
    {63, TEXT, "", 0},                                 /* hpBankName */
    {64, TEXT, "", 0},                                 /* hpBIK */
    {65, TEXT, "", 0},                                 /* hpOKPO */
};

static void DZ_CALL AnswerParam(DzVariant* value, int32_t id, int32_t index) {
  char message[64];
  size_t i;
  (void)index;
  for (i = 0; i < sizeof kAnswers / sizeof kAnswers[0]; ++i) {
    const struct Answer* answer = &kAnswers[i];
    if (answer->id != id) continue;
    switch (answer->kind) {
      case TEXT:
        value->type = DZ_VT_STRING;
        value->value.string = DzStringNew(answer->text, strlen(answer->text));
        return;
      case INTEGER:
        value->type = DZ_VT_INTEGER;
        value->value.integer = (int32_t)answer->number;
        return;
      case BOOLEAN:
        value->type = DZ_VT_BOOLEAN;
        value->value.boolean = answer->number != 0;
        return;
      case DATE:
        value->type = DZ_VT_DATE;
        value->value.real = answer->number;
        return;
    }
  }
  snprintf(message, sizeof message, "the host has no parameter %d", (int)id);
  value->type = DZ_VT_ERROR;
  value->value.string = DzStringNew(message, strlen(message));
}

static void DZ_CALL FillDataSet(int32_t kind, DzDataSet* dataSet) {
  (void)kind; /* the open shift has no rows */
  (void)dataSet;
}

static void DZ_CALL BuildSection(DzString* text, int32_t code, const DzVariant* args) {
  (void)code; /* no host-built sections: an empty text */
  (void)args;
  DzStringFree(text);
}

int main(int argc, char** argv) {
  DzString error = {NULL, 0};
  DzString report = {NULL, 0};
  DzVariant params;
  int32_t handled;
  int i;
  if (argc < 2) {
    fprintf(stderr, "usage: dz-c-host CODE [INTEGER...]\n");
    return 1;
  }
  if (InitReports(FillDataSet, AnswerParam, BuildSection, &error) != 0) {
    fprintf(stderr, "InitReports failed: %s\n", error.data != NULL ? error.data : "");
    DzStringFree(&error);
    return 1;
  }
  memset(&params, 0, sizeof params);
  if (DzArrayNew(&params, 0, argc - 3) != 0) return 1;
  for (i = 2; i < argc; ++i) {
    params.value.array.elements[i - 2].type = DZ_VT_INTEGER;
    params.value.array.elements[i - 2].value.integer = atoi(argv[i]);
  }
  handled = GetReportsInStringEx((uint8_t)atoi(argv[1]), &params, &report);
  DzVariantClear(&params);
  if (!handled) {
    fprintf(stderr, "report code %s is not handled\n", argv[1]);
    return 3;
  }
  fwrite(report.data != NULL ? report.data : "", 1, report.length, stdout);
  DzStringFree(&report);
  return 0;
}
