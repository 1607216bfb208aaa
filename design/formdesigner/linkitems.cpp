/*
 * Converts a label's links text to editor items and back; a round trip drops links without words
 * and trims the rest.
 */
#include "design/formdesigner/linkitems.h"

#include "core/textcase/textcase.h"
#include "vxControls/vxLabel/vxLabel.h"

namespace vx {

std::vector<FormItem> ItemsFromLinksText(std::u16string_view links) {
  std::vector<std::u16string> words, urls;
  ParseLinksText(links, words, urls);
  std::vector<FormItem> items;
  for (size_t i = 0; i < words.size(); ++i) {
    FormItem item;
    InitFormItem(item);
    item.text = words[i];
    item.url = urls[i];
    items.push_back(std::move(item));
  }
  return items;
}

std::u16string LinksTextFromItems(const std::vector<FormItem>& items) {
  std::vector<std::u16string> words, urls;
  for (const FormItem& item : items) {
    // Blank words skip both pushes, so `words` and `urls` stay equally long and one index names
    // the same link in both.
    std::u16string text = TrimBlanks(item.text);
    if (text.empty()) continue;
    words.push_back(std::move(text));
    urls.push_back(TrimBlanks(item.url));
  }
  return words.empty() ? std::u16string() : FormatLinksText(words, urls);
}

}  // namespace vx
