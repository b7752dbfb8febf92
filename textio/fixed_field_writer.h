#pragma once

#include <initializer_list>
#include <span>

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

inline void write_layout(ReportOutput& output, RecordLayout layout,
                         std::initializer_list<FieldValue> values = {}) {
  write_layout(output, layout, std::span(values.begin(), values.size()));
}

}  // namespace gascomp
