// A label's links as items of the items editor and back: each link is one
// item with the words in `text` and the URL in `url`. The links text itself
// is the label's (ParseLinksText / FormatLinksText).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

namespace vx {

// One cleared item per link of the text, in order.
std::vector<FormItem> ItemsFromLinksText(std::u16string_view links);
// The links text of the items whose words are not blank (trimmed words and
// URLs); "" when none has words.
std::u16string LinksTextFromItems(const std::vector<FormItem>& items);

}  // namespace vx
