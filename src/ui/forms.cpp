// The form tables, built from the same .inc files as the control ids.
#include "ui/forms.h"

#include <iterator>

namespace zr::mf {
// Each block defines ZR_FORM_FILE as one form's .inc file and includes form_tables.inc, which
// builds that form's tables (its kDef among them) inside the block's namespace. The #undef frees
// the name for the next block. forms.h includes form_ids.inc with the same path in the same
// namespace, so a form's ids and tables come from one file; keep the two path lists matching when
// a form is added.
#define ZR_FORM_FILE "resources/forms/main.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::mf

namespace zr::nf {
#define ZR_FORM_FILE "resources/forms/notify.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::nf

namespace zr::sf {
#define ZR_FORM_FILE "resources/forms/sources.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::sf

namespace zr::bf {
#define ZR_FORM_FILE "resources/forms/backtest.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::bf

namespace zr::imf {
#define ZR_FORM_FILE "resources/forms/import.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::imf

namespace zr::exf {
#define ZR_FORM_FILE "resources/forms/export.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::exf

namespace zr::rpf {
#define ZR_FORM_FILE "resources/forms/restore.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::rpf

namespace zr::scf {
#define ZR_FORM_FILE "resources/forms/schemes.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::scf
namespace zr::tcf {
#define ZR_FORM_FILE "resources/forms/trend.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::tcf

namespace zr::omf {
#define ZR_FORM_FILE "resources/forms/omission.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::omf

namespace zr::prf {
#define ZR_FORM_FILE "resources/forms/plan_record.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::prf

namespace zr::gf {
// Each block sits in its own namespace, so their order here does not have to follow the accessor
// list below.
#define ZR_FORM_FILE "resources/forms/guide.inc"
#include "ui/form_tables.inc"
#undef ZR_FORM_FILE
}  // namespace zr::gf

namespace zr::ui {
// Each accessor returns a reference to its namespace's kDef, a namespace-scope object, so the
// reference stays valid for the whole run and callers need not copy it.
const FormDef& mainFormDef() { return mf::kDef; }
const FormDef& notifyFormDef() { return nf::kDef; }
const FormDef& sourcesFormDef() { return sf::kDef; }
const FormDef& backtestFormDef() { return bf::kDef; }
const FormDef& guideFormDef() { return gf::kDef; }
const FormDef& importFormDef() { return imf::kDef; }
const FormDef& exportFormDef() { return exf::kDef; }
const FormDef& restoreFormDef() { return rpf::kDef; }
const FormDef& schemesFormDef() { return scf::kDef; }
const FormDef& trendFormDef() { return tcf::kDef; }
const FormDef& omissionFormDef() { return omf::kDef; }
const FormDef& planRecordFormDef() { return prf::kDef; }
}  // namespace zr::ui
