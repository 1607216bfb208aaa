#include "design/formfile/formdoc.h"

namespace vx {

// The records hold only owning values (texts, numbers, vectors of such), so
// a member-wise copy is already a deep one and assigning a fresh record
// releases everything the old one held.

void InitFormControl(FormControl& control) { control = FormControl{}; }

void FreeFormControl(FormControl& control) { control = FormControl{}; }

void CopyFormControl(FormControl& destination, const FormControl& source) { destination = source; }

void InitFormItem(FormItem& item) { item = FormItem{}; }

void FreeFormItem(FormItem& item) { item = FormItem{}; }

void CopyFormItem(FormItem& destination, const FormItem& source) { destination = source; }

void RemoveKeyValueAt(ValueList& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
  list.erase(list.begin() + index);
}

void InitFormDoc(FormDoc& doc) { doc = FormDoc{}; }

void FreeFormDoc(FormDoc& doc) { doc = FormDoc{}; }

void CopyFormDoc(FormDoc& destination, const FormDoc& source) { destination = source; }

}  // namespace vx
