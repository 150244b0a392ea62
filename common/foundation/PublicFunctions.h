#pragma once
// Free functions shared by the library and the program: conversions between numbers,
// booleans and text, the user's home folder, library file kinds, document versions,
// font sizes, turning of rectangles, hit tests against ellipses, scale steps and
// unique identifiers. They keep no state.
#include "CString.h"
#include "Collections.h"
#include "Geometry.h"

class CDC;
class CMarkup;

// Kind of a library file.
enum SupItemType { SupItem_None = 0, SupItem_Zdg = 1, SupItem_Vnqd = 2 };

CString Int2String(int value);
// "YES" / "NO".
CString Bool2String(int value);
// 1 for exactly "YES" or "True", else 0.
int String2Bool(const CString& text);
bool String2bool(const CString& text);
// The part of text before the first separator; text keeps what follows it. Empty
// (text unchanged) when the separator does not occur.
CString GetToken(CString& text, const CString& separator);

// The user's application-data folder ($XDG_CONFIG_HOME, else ~/.config), created when
// missing; stored form, no trailing separator.
CString GetHomeFolder();

// "1KB" style: the count in the first unit of B, KB, MB, GB, TB below 1024.
CString FormatFileSize(int bytes);
bool IsPathDrawing(const CString& path);
bool IsSupportedFile(const CString& path);
SupItemType GetItemType(const CString& path);
bool IsLangCzech(const CString& language);

// Ten times the version of a document file; isXml tells whether it is an XML document,
// error receives the error number of a failed open (and 0 is returned).
int GetVersionNumber(const CString& path, int& isXml, int& error);
// The same; an XML document is parsed into parsed (positioned on its "document" element),
// so that the caller reads it without parsing it again. named, when given, tells whether
// the file's head names the document kind of its extension at all (as XML or in the old
// text form): the 20 of any other first line is no version of that kind.
int GetVersionNumber(const CString& path, int& isXml, int& error, CMarkup* parsed, bool* named = nullptr);

int FontSize2FontHeit(int size);
int FontHeit2FontSize(int height);

// Width and height of the rectangle that measuring the text on the context gives.
CSize GetTextSize(CDC* dc, const CString& text);

// Both dimensions times the factor, each rounded half away from zero.
CSize& operator*=(CSize& size, double factor);
// a modulo b, but b for a remainder of 0 (a counter running 1..b); 0 when b is 0.
int MyModulo(int a, int b);
// a / b, plus 1 when there is a remainder; 0 when b is 0.
int MyDivision(int a, int b);
int My_hypot(int x, int y);
bool MyIsDigit(wchar_t ch);

// Turns a rectangle by turns of 45 degrees about its centre.
void TurnRect(CRect& rect, int turns);
void TurnSize(CSize& size, int turns);
// 1 when all four corners of rect lie in the ellipse inscribed in ellipse, else 0.
int PtsInEllipse(const CRect& ellipse, const CRect& rect);
// The same against a rounded rectangle whose corners are ellipses of the given size.
int PtsInRoundRect(const CRect& roundRect, int cornerWidth, int cornerHeight, const CRect& rect);

// The first of 1, 2, 3, 5, 10 … 1000 above a / b; 50 when b is 0.
int CalculateScale(int a, int b);

// A new identifier "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (lower case, no braces).
CString GenerateGuid();
// The local time "%Y.%m.%d %H:%M:%S" (no pointer position is available here).
CString GenerateGUIDFromTime();

// Counts an object of the framework's object walk.
void DoForAllObjects(CObject* object, void* counter);

// Size of the default printer's paper in millimetres; 277 by 190 without a printer.
void GetDefaultPrinterSheetSize(int& width, int& height);
