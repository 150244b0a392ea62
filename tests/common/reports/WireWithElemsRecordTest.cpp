// The report row of one wire: its empty state, its fields and copies.
#include <gtest/gtest.h>

#include "reports/WireWithElemsRecord.h"

namespace {
// Stand-ins for the symbols and wire the record only points to.
alignas(8) char g_symbolA, g_symbolB, g_wire;
CElem* SymbolA() { return reinterpret_cast<CElem*>(&g_symbolA); }
CElem* SymbolB() { return reinterpret_cast<CElem*>(&g_symbolB); }
QPoly* Wire() { return reinterpret_cast<QPoly*>(&g_wire); }
}  // namespace

TEST(WireWithElemsRecord, NewRecordIsEmpty) {
  WireWithElemsRecord r;
  EXPECT_EQ(r.GetElem1(), nullptr);
  EXPECT_EQ(r.GetElem2(), nullptr);
  EXPECT_TRUE(r.GetElemOutletNo1().IsEmpty());
  EXPECT_TRUE(r.GetElemOutletNo2().IsEmpty());
  EXPECT_TRUE(r.GetSectorFrom().IsEmpty());
  EXPECT_TRUE(r.GetSectorTo().IsEmpty());
  EXPECT_EQ(r.GetPointFrom(), CPoint(-1, -1));
  EXPECT_EQ(r.GetPointTo(), CPoint(-1, -1));
  EXPECT_TRUE(r.Get_Cable().IsEmpty());
  EXPECT_EQ(r.GetSpoj(), nullptr);
  EXPECT_FALSE(r.Is_First_Point_Assigned());
}

TEST(WireWithElemsRecord, FirstPointCountsAsAssignedOnceSetWhateverItsValue) {
  // A wire may start at x = -1; the point is still set.
  for (const CPoint& p : {CPoint(0, 0), CPoint(-1, 5), CPoint(5, -1), CPoint(-1, -1)}) {
    WireWithElemsRecord r;
    r.SetPointFrom(p);
    EXPECT_TRUE(r.Is_First_Point_Assigned()) << p.x << ", " << p.y;
  }
  // The last point has no say.
  WireWithElemsRecord r;
  r.SetPointTo(CPoint(10, 10));
  EXPECT_FALSE(r.Is_First_Point_Assigned());
}

TEST(WireWithElemsRecord, FieldsKeepTheirEndsApartAndCopiesAreIndependent) {
  WireWithElemsRecord r;
  r.SetElem1(SymbolA());
  r.SetElem2(SymbolB());
  r.SetElemOutletNo1(L"13");
  r.SetElemOutletNo2(L"A2");
  r.SetSectorFrom(L"/1.B3");
  r.SetSectorTo(L"/2.C4");
  r.SetPointFrom(CPoint(10, 20));
  r.SetPointTo(CPoint(30, 40));
  r.Set_Cable(L"W1");
  r.SetSpoj(Wire());

  WireWithElemsRecord copy(r);
  r.SetElem1(nullptr);
  r.Set_Cable(L"W1, W2");
  r.SetPointFrom(CPoint(-1, -1));
  WireWithElemsRecord fresh;
  r = fresh;

  EXPECT_EQ(copy.GetElem1(), SymbolA());
  EXPECT_EQ(copy.GetElem2(), SymbolB());
  EXPECT_EQ(copy.GetElemOutletNo1(), CString(L"13"));
  EXPECT_EQ(copy.GetElemOutletNo2(), CString(L"A2"));
  EXPECT_EQ(copy.GetSectorFrom(), CString(L"/1.B3"));
  EXPECT_EQ(copy.GetSectorTo(), CString(L"/2.C4"));
  EXPECT_EQ(copy.GetPointFrom(), CPoint(10, 20));
  EXPECT_EQ(copy.GetPointTo(), CPoint(30, 40));
  EXPECT_EQ(copy.Get_Cable(), CString(L"W1"));
  EXPECT_EQ(copy.GetSpoj(), Wire());
  EXPECT_TRUE(copy.Is_First_Point_Assigned());
  EXPECT_EQ(r.GetElem1(), nullptr);
  EXPECT_FALSE(r.Is_First_Point_Assigned());  // assignment takes the flag too
}
