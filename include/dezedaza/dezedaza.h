/*
 * Dezedaza: the report library of a fuel-station back office, as its host sees it.
 *
 * The host loads libdezedaza (dlopen / LoadLibrary), calls InitReports once with its three
 * callbacks, and then asks for reports with GetReportsInStringEx: a one-byte report code and
 * a one-dimensional variant array of arguments. The text rendering comes back in the report
 * string; the HTML rendering of the last report is fetched with code 55.
 *
 * Text. Every string that crosses this interface is Windows-1251 (CP1251).
 *
 * Memory. Strings and arrays that cross the interface are allocated with DzAlloc and released
 * with DzFree, both exported by the library, so that host and library share one allocator
 * whatever runtimes they were built with. Ownership moves with the value:
 *   - a DzVariant the host passes in (Params) stays the host's; the library copies what it
 *     keeps;
 *   - the answer the host stores into the DzVariant of HostParamFunc becomes the library's,
 *     which releases it with DzVariantClear; the host must build it with DzStringNew /
 *     DzArrayNew (or DzAlloc);
 *   - the report string that GetReportsInStringEx assigns becomes the host's; the host
 *     releases it with DzStringFree (the library releases the string the variable held
 *     before, which must therefore be NULL or come from the library's allocator).
 *
 * Threads. One call at a time; callbacks run synchronously inside the library's call.
 */
#ifndef DEZEDAZA_DEZEDAZA_H
#define DEZEDAZA_DEZEDAZA_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#define DZ_CALL __stdcall
#else
#define DZ_CALL
#endif

#if defined(_WIN32)
#define DZ_API __declspec(dllexport)
#else
#define DZ_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Strings ----------------------------------------------------------------------------- */

/* A CP1251 string: `length` bytes at `data`, followed by a NUL that is not counted.
 * A string with data == NULL is empty. */
typedef struct DzString {
  char* data;
  size_t length;
} DzString;

/* ---- Variants ---------------------------------------------------------------------------- */

typedef enum DzVarType {
  DZ_VT_EMPTY = 0, /* unassigned */
  DZ_VT_NULL = 1,
  DZ_VT_BOOLEAN = 2,       /* value.boolean: 0 false, anything else true */
  DZ_VT_INTEGER = 3,       /* value.integer: 32 bits */
  DZ_VT_INT64 = 4,         /* value.int64 */
  DZ_VT_DOUBLE = 5,        /* value.real */
  DZ_VT_CURRENCY = 6,      /* value.currency: the amount times 10000 */
  DZ_VT_DATE = 7,          /* value.real: days since 1899-12-30, the fraction being the time of day */
  DZ_VT_STRING = 8,        /* value.string */
  DZ_VT_ARRAY = 9,         /* value.array: one dimension, elements low..high */
  DZ_VT_ERROR = 10,        /* only as a callback's answer: the host failed; value.string is the message */
  DZ_VT_PAYMENT_KINDS = 11 /* only as the answer to host parameter 57: value.paymentKinds (below) */
} DzVarType;

/* Arrays nest at most this deep (an array of arrays is 2 deep): the library refuses deeper
 * arguments and answers with an error, and the reference host refuses deeper JSON values. */
#define DZ_MAX_VARIANT_DEPTH 16

typedef struct DzVariant DzVariant;
typedef struct DzPaymentKindList DzPaymentKindList;

typedef struct DzVarArray {
  DzVariant* elements; /* high - low + 1 elements; NULL when there are none */
  int32_t low;
  int32_t high; /* low - 1 for an empty array */
} DzVarArray;

struct DzVariant {
  int32_t type; /* a DzVarType */
  union {
    int32_t boolean;
    int32_t integer;
    int64_t int64;
    double real;
    int64_t currency;
    DzString string;
    DzVarArray array;
    const DzPaymentKindList* paymentKinds; /* the host's; DzVariantClear leaves it alone */
  } value;
};

/* ---- The open shift's datasets ----------------------------------------------------------- */

/* An in-memory table that the library creates with the columns of a station table and
 * hands to HostFillDataSetFunc; valid only during that callback. */
typedef struct DzDataSet DzDataSet;

/* Field types of DzDataSetFieldType. */
typedef enum DzFieldType {
  DZ_FT_INTEGER = 1,
  DZ_FT_FLOAT = 2,
  DZ_FT_CURRENCY = 3,
  DZ_FT_BOOLEAN = 4,
  DZ_FT_DATETIME = 5,
  DZ_FT_STRING = 6,
  DZ_FT_BLOB = 7
} DzFieldType;

/* Number of fields, and the name (CP1251, owned by the dataset) and DzFieldType of each. */
DZ_API int32_t DZ_CALL DzDataSetFieldCount(const DzDataSet* dataSet);
DZ_API const char* DZ_CALL DzDataSetFieldName(const DzDataSet* dataSet, int32_t index);
DZ_API int32_t DZ_CALL DzDataSetFieldType(const DzDataSet* dataSet, int32_t index);

/* Starts a new row (all fields null). Returns 0, or -1 on failure. */
DZ_API int32_t DZ_CALL DzDataSetAppend(DzDataSet* dataSet);

/* Sets a field of the row being appended, converting the value to the field's type.
 * Returns 0; -1 when there is no such field (case-insensitive name), no row was started, or
 * the value does not convert. The value stays the caller's. */
DZ_API int32_t DZ_CALL DzDataSetSetField(DzDataSet* dataSet, const char* fieldName, const DzVariant* value);

/* Stores the row being appended. Returns 0, or -1 when no row was started. */
DZ_API int32_t DZ_CALL DzDataSetPost(DzDataSet* dataSet);

/* ---- The host's payment kind list (host parameter 57) ------------------------------------ */

/* Host parameter 57 answers with a DZ_VT_PAYMENT_KINDS variant whose value.paymentKinds points
 * to the host's list, or with a string when the host has no list. The list stays the host's:
 * the library copies the codes before the payment kinds are rebuilt (UpdateVidOpl, and before
 * every report) and DzVariantClear does not release it, so it must live only until the
 * parameter callback's caller returns. Item i gives the code of payment kind i.
 * Any other answer (a number above all: an address is never taken from one), a NULL list, a
 * negative count or NULL items with a positive count is no list; the library then logs it and
 * numbers the kinds itself. A list shorter than the host's payment kind names leaves the
 * payment kind table unbuilt, as a host failure does. */
typedef struct DzPaymentKind {
  int32_t code;      /* the payment code that sales carry */
  uint8_t byteValue; /* stored beside the kind; no report reads it */
} DzPaymentKind;

struct DzPaymentKindList {
  int32_t count;
  const DzPaymentKind* items; /* count items */
};

/* ---- Callbacks --------------------------------------------------------------------------- */

/* Stores the answer to host parameter `paramId` (with the cash register `index` for ids 18,
 * 43 and 44, 0 otherwise) into *value, which the library passes empty and then owns. A host
 * that cannot answer stores DZ_VT_ERROR with a message; the library raises it as an error. */
typedef void(DZ_CALL* HostParamFunc)(DzVariant* value, int32_t paramId, int32_t index);

/* Appends the open shift's rows of `kind` (1 SmLog, 2 SmTrk, 3 SmSilo, 5 Bonus, 6 SiloVO). */
typedef void(DZ_CALL* HostFillDataSetFunc)(int32_t kind, DzDataSet* dataSet);

/* Builds the report section `code` with the arguments `args` (the library's; read only) and
 * assigns its text to *text, which holds NULL or a string from the library's allocator on
 * entry and passes to the library on return. */
typedef void(DZ_CALL* HostReportFunc)(DzString* text, int32_t code, const DzVariant* args);

/* ---- Entry points ------------------------------------------------------------------------ */

/* Stores each callback that is not NULL, prepares the template directories and installs
 * missing default templates. Returns 0, or -1 when a directory cannot be created; the message
 * is then in *error (NULL or a string that the host releases with DzStringFree). */
DZ_API int32_t DZ_CALL InitReports(HostFillDataSetFunc fillFunc, HostParamFunc paramFunc, HostReportFunc reportFunc,
                                   DzString* error);

/* Builds report `code` from `params` (a DZ_VT_ARRAY indexed from 0). Returns 1 when the code
 * is handled; the text (or the error report) is then assigned to *report. */
DZ_API int32_t DZ_CALL GetReportsInStringEx(uint8_t code, const DzVariant* params, DzString* report);

/* Re-reads the payment kind names from the host. */
DZ_API void DZ_CALL UpdateVidOpl(void);

/* ---- Memory shared with the host --------------------------------------------------------- */

DZ_API void* DZ_CALL DzAlloc(size_t size); /* NULL when out of memory */
DZ_API void DZ_CALL DzFree(void* block);

/* A new string holding a copy of `length` bytes at `text`. */
DZ_API DzString DZ_CALL DzStringNew(const char* text, size_t length);
DZ_API void DZ_CALL DzStringFree(DzString* text); /* releases and empties */

/* Makes *value an array of low..high Empty elements (releasing what it held). Returns 0, or -1
 * when out of memory or high < low - 1. */
DZ_API int32_t DZ_CALL DzArrayNew(DzVariant* value, int32_t low, int32_t high);

/* Releases what the variant holds (strings and arrays, at any depth) and makes it Empty. */
DZ_API void DZ_CALL DzVariantClear(DzVariant* value);

#ifdef __cplusplus
}
#endif

#endif /* DEZEDAZA_DEZEDAZA_H */
