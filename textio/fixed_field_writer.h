#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

#include "textio/fixed_field.h"
#include "textio/prepared_layout.h"
#include "textio/record_layout.h"
#include "textio/report_output.h"

namespace gascomp {

// Renders one write statement: carries out the layout's items, editing
// the n-th value into the n-th field item, and hands every finished record
// (each followed by CR LF) to `output`. When the values run out, items go
// on up to the next field item or the end of the layout. Every write ends
// with a record end of its own. Writes never interleave: each holds the
// writer's one lock from start to end, and runs in IEEE double precision
// with round to nearest and every exception masked, giving the caller its
// floating-point settings back afterwards.
void write_layout(ReportOutput& output, RecordLayout layout, std::span<const FieldValue> values);

// Fields edited ahead of the writes that show them, by slot: one edit can
// serve several prepared texts (both variants of a report show mostly the
// same values in the same formats).
struct EditedFields {
  static constexpr std::size_t kMaxFields = 32;
  std::array<std::array<char, kMaxPreparedField>, kMaxFields> text;
};

// Edits values[n] in formats[n] into slot n, in IEEE double precision with
// round to nearest (the caller's floating-point settings are given back).
// Returns false, and the slots are not to be shown, when there are more
// values than slots or a value would not fill its format's length (a text
// for a field of width 0 must have the length fixed when the layout was
// prepared).
bool edit_fields(std::span<const FieldFormat> formats, std::span<const FieldValue> values,
                 EditedFields& edited);

// The writes `prepared` was made from, each field showing the text of its
// slot in `edited`, under the writer's lock, with the same records handed
// to `output` as writing the layouts item by item gives.
void write_prepared(ReportOutput& output, const PreparedText& prepared, const EditedFields& edited);

// Both steps for a prepared text whose n-th field takes the n-th value.
// Returns false, writing nothing, where edit_fields would.
bool write_prepared(ReportOutput& output, const PreparedText& prepared,
                    std::span<const FieldValue> values = {});

inline void write_layout(ReportOutput& output, RecordLayout layout,
                         std::initializer_list<FieldValue> values = {}) {
  write_layout(output, layout, std::span(values.begin(), values.size()));
}

}  // namespace gascomp
