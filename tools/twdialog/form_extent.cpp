// How far a form reaches, for the layout: apart from the form's runner
// (form.cpp), whose code is an overlay on DOS while the layout's is not.
#include "layout.h"

namespace twdialog {

namespace {

uint32_t FromOne(uint16_t at) { return at > 0 ? at - 1u : 0u; }

}  // namespace

uint16_t FieldColumns(const FormField& field) {
  if (field.Shown > 0) return static_cast<uint16_t>(field.Shown);
  if (field.Shown < 0) return static_cast<uint16_t>(-field.Shown);
  return static_cast<uint16_t>(field.Init.Length);
}

uint32_t FormRows(const Request& request) {
  uint32_t rows = 0;
  for (uint16_t i = 0; i < request.FieldCount; ++i) {
    const FormField& field = request.Fields[i];
    if (field.LabelRow > rows) rows = field.LabelRow;
    if (field.FieldRow > rows) rows = field.FieldRow;
  }
  return rows;
}

uint32_t FormColumns(const Request& request) {
  uint32_t columns = 0;
  for (uint16_t i = 0; i < request.FieldCount; ++i) {
    const FormField& field = request.Fields[i];
    const uint32_t label = FromOne(field.LabelColumn) + field.Label.Length;
    const uint32_t shown = FromOne(field.FieldColumn) + FieldColumns(field);
    if (label > columns) columns = label;
    if (shown > columns) columns = shown;
  }
  return columns;
}

}  // namespace twdialog
