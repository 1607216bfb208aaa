// Form documents: the defaults of fresh records, removing list entries, and
// deep copies that outlive their source.
#include <gtest/gtest.h>

#include "design/formfile/formdoc.h"

namespace vx {
namespace formdoc_test {

TEST(FormDoc, FreshRecordsHaveTheirDefaults) {
  FormDoc doc;
  EXPECT_EQ(doc.width, 400);
  EXPECT_EQ(doc.height, 300);
  EXPECT_TRUE(doc.controls.empty() && doc.events.empty() && doc.orphans.empty() && doc.problems.empty());

  FormControl c;
  c.name = u"x";
  // The fields are spoilt first, so the checks below prove that InitFormControl resets a used
  // record and not just a new one.
  c.page = 4;
  c.anchor = 0;
  InitFormControl(c);
  EXPECT_EQ(c.page, -1);
  // 3 is left plus top, the bits 1 and 2.
  EXPECT_EQ(c.anchor, 3);
  EXPECT_EQ(c.dock, 0);
  EXPECT_TRUE(c.name.empty());

  FormItem item;
  item.id = 7;
  InitFormItem(item);
  // An unset id is -1 because 0 is a valid id, the one the first item gets when it is read from a
  // file.
  EXPECT_EQ(item.id, -1);
  EXPECT_EQ(item.number, -1);
  EXPECT_EQ(item.level, 0);
}

TEST(FormDoc, RemoveKeyValueAtKeepsOrderAndIgnoresBadIndices) {
  ValueList list;
  ValueList_Set(list, u"a", u"1", 2);
  ValueList_Set(list, u"b", u"x", 0);
  ValueList_Set(list, u"c", u"true", 1);
  RemoveKeyValueAt(list, -1);
  // With three entries the last valid index is 2, so 3 is the first one past the end.
  RemoveKeyValueAt(list, 3);
  ASSERT_EQ(list.size(), 3u);
  RemoveKeyValueAt(list, 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].key, u"b");
  EXPECT_EQ(list[1].key, u"c");
  // The kind moves along with its key and value when the entries close up.
  EXPECT_EQ(list[1].kind, 1);
  EXPECT_EQ(ValueList_IndexOf(list, u"a"), -1);
}

TEST(FormDoc, CopiesAreDeepAndOutliveTheSource) {
  FormDoc source;
  source.caption = u"Main";
  source.module_name = u"MainForm";
  source.problems.push_back(u"line 3, column 1: something");
  ValueList_Set(source.events, u"Load", u"Form_Load", 0);
  FormControl c;
  c.name = u"lst";
  c.type = u"ListTree";
  c.pages = {u"One", u"Two"};
  // There are fewer ids than pages on purpose: a copy must keep the list as it is and not fill it
  // up.
  c.page_ids = {5};
  ValueList_Set(c.props, u"Width", u"2.5", 3);
  FormItem item;
  item.text = u"Col";
  item.url = u"https://example.org";
  item.number = 42;
  c.items.push_back(item);
  source.controls.push_back(c);
  source.orphans.push_back({u"Old_Click", u"byval x as int32"});

  FormDoc copy;
  CopyFormDoc(copy, source);
  // The source is freed before the copy is looked at, so storage shared between the two would show
  // in the checks below.
  FreeFormDoc(source);
  EXPECT_TRUE(source.controls.empty());
  // Freeing puts the defaults back; it does not set the fields to zero.
  EXPECT_EQ(source.width, 400);

  EXPECT_EQ(copy.caption, u"Main");
  EXPECT_EQ(copy.module_name, u"MainForm");
  ASSERT_EQ(copy.problems.size(), 1u);
  ASSERT_EQ(copy.controls.size(), 1u);
  const FormControl& k = copy.controls[0];
  EXPECT_EQ(k.pages.size(), 2u);
  EXPECT_EQ(k.page_ids, std::vector<int32_t>{5});
  EXPECT_EQ(ValueList_Get(k.props, u"Width", u""), u"2.5");
  EXPECT_EQ(k.props[0].kind, 3);
  ASSERT_EQ(k.items.size(), 1u);
  EXPECT_EQ(k.items[0].url, u"https://example.org");
  EXPECT_EQ(k.items[0].number, 42);
  ASSERT_EQ(copy.orphans.size(), 1u);
  EXPECT_EQ(copy.orphans[0].params, u"byval x as int32");

  FormControl single;
  CopyFormControl(single, copy.controls[0]);
  // This empties the record that k refers to, so the checks through k have to come before it. The
  // control itself stays in the list, with its default values.
  FreeFormControl(copy.controls[0]);
  EXPECT_EQ(single.items[0].text, u"Col");
  EXPECT_EQ(copy.controls[0].page, -1);
}

}  // namespace formdoc_test
}  // namespace vx
