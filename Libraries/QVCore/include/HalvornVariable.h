#pragma once
// The value holder of a trial variable: an ordered list of levels of one
// kind, and the policy by which a run picks the level in use.
#include <wx/colour.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class QDataStream;

namespace Halvorn {
namespace Var {

// Type ids of variables and of their levels.
enum VarTypeId {
  VarTypeId_Integer = 2001,  // a time limit in milliseconds
  VarTypeId_Location = 2003,
  VarTypeId_Colour = 2006,
};

// Level-selection orders.
enum LevelSelectionOrder {
  LevelSelectionOrder_Sequential = 0,
  LevelSelectionOrder_RandomNoReplacement = 1,
  LevelSelectionOrder_RandomWithReplacement = 2,
  LevelSelectionOrder_Manual = 3,
};

// One value of a variable, with its name.
class SingleLevel {
 public:
  virtual ~SingleLevel() = default;
  virtual int GetTypeId() const = 0;
  virtual SingleLevel* Clone() const = 0;
  virtual wxString GetValueAsText() const = 0;

  wxString GetName() const { return m_name; }
  void SetName(const wxString& name) { m_name = name; }

  // Shared by a level and its copies only, and not stored: tells where a
  // level went in an edited copy of its variable.
  long long GetIdentity() const { return m_identity; }

  bool operator==(const SingleLevel& other) const;
  bool operator!=(const SingleLevel& other) const { return !(*this == other); }

  // The stored form: the name, then the kind's own value.
  void WriteTo(QDataStream& out) const;
  void ReadFrom(QDataStream& in);

 protected:
  SingleLevel() = default;
  SingleLevel(const SingleLevel&) = default;
  virtual bool SameValue(const SingleLevel& other) const = 0;
  virtual void WriteValue(QDataStream& out) const = 0;
  virtual void ReadValue(QDataStream& in) = 0;

 private:
  static long long NewIdentity();

  wxString m_name;
  long long m_identity = NewIdentity();
};

// A whole number (a time limit in milliseconds).
class IntSingleLevel : public SingleLevel {
 public:
  explicit IntSingleLevel(int value = 0) : m_value(value) {}
  int GetTypeId() const override { return VarTypeId_Integer; }
  IntSingleLevel* Clone() const override { return new IntSingleLevel(*this); }
  // The plain decimal number.
  wxString GetValueAsText() const override;
  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 protected:
  bool SameValue(const SingleLevel& other) const override;
  void WriteValue(QDataStream& out) const override;
  void ReadValue(QDataStream& in) override;

 private:
  int m_value;
};

// A colour. The int argument is the level's position; it does not matter.
class ColorSingleLevel : public SingleLevel {
 public:
  explicit ColorSingleLevel(int position = 0);
  int GetTypeId() const override { return VarTypeId_Colour; }
  ColorSingleLevel* Clone() const override { return new ColorSingleLevel(*this); }
  // "#rrggbb".
  wxString GetValueAsText() const override;
  wxColour GetColour() const { return m_colour; }
  void SetColour(const wxColour& colour) { m_colour = colour; }

 protected:
  bool SameValue(const SingleLevel& other) const override;
  void WriteValue(QDataStream& out) const override;
  void ReadValue(QDataStream& in) override;

 private:
  wxColour m_colour;
};

// A place on the screen in pixels, X then Y.
class LocationSingleLevel : public SingleLevel {
 public:
  explicit LocationSingleLevel(int position = 0);
  int GetTypeId() const override { return VarTypeId_Location; }
  LocationSingleLevel* Clone() const override { return new LocationSingleLevel(*this); }
  // "x,y".
  wxString GetValueAsText() const override;
  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  void SetX(int x) { m_x = x; }
  void SetY(int y) { m_y = y; }

 protected:
  bool SameValue(const SingleLevel& other) const override;
  void WriteValue(QDataStream& out) const override;
  void ReadValue(QDataStream& in) override;

 private:
  int m_x = 0;
  int m_y = 0;
};

// A named, ordered list of levels of one type. The variable owns its levels.
class Variable {
 public:
  virtual ~Variable();
  Variable(const Variable& other);
  Variable& operator=(const Variable&) = delete;

  virtual int GetTypeId() const = 0;
  // A new level of this variable's type, not yet added; the caller owns it.
  virtual SingleLevel* CreateLevel(int position) const = 0;
  virtual Variable* Clone() const = 0;

  wxString GetName() const { return m_name; }
  void SetName(const wxString& name) { m_name = name; }

  // Takes the level over. Throws QVException for a level of another type.
  void AddLevel(SingleLevel* level);
  const std::vector<SingleLevel*>& GetValueList() const { return m_levels; }
  // Replaces the levels with copies of the given ones: the caller keeps its
  // own. Throws QVException, changing nothing, when one is of another type.
  template <typename Level>
  void SetValueList(const std::vector<Level*>& levels) {
    std::vector<const SingleLevel*> given(levels.begin(), levels.end());
    SetValueListFromCopies(given);
  }
  void DeleteValueList();
  // Removes and destroys the level at that position; false when there is none.
  bool DeleteLevelAt(int position);
  int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
  // Where each of this variable's levels is in `edited` (an edited copy of
  // it, its levels copies of these): the new position of the level at each
  // position, -1 for a level deleted.
  std::vector<int> PositionsOfLevelsIn(const Variable& edited) const;

  int GetLevelSelectionOrder() const { return m_order; }
  void SetLevelSelectionOrder(int order) { m_order = order; }
  int GetLevelSelectionScope() const { return m_scope; }
  void SetLevelSelectionScope(int scope) { m_scope = scope; }
  bool GetLevelSelectionFlag() const { return m_flag; }
  void SetLevelSelectionFlag(bool flag) { m_flag = flag; }

  // Same type, name, settings and levels.
  bool operator==(const Variable& other) const;

  // Stored form: type id, name, order, scope, flag, level count, levels.
  void WriteTo(QDataStream& out) const;
  // Reads a variable stored by WriteTo; the caller owns it. Throws
  // QVException for an unknown type or a count the stream cannot hold.
  static std::unique_ptr<Variable> ReadFrom(QDataStream& in);

 protected:
  explicit Variable(const wxString& name) : m_name(name) {}

 private:
  void SetValueListFromCopies(const std::vector<const SingleLevel*>& levels);
  void CheckType(const SingleLevel& level) const;

  wxString m_name;
  std::vector<SingleLevel*> m_levels;
  // A new variable picks levels in order, restarting before each trial.
  int m_order = LevelSelectionOrder_Sequential;
  int m_scope = 3;
  bool m_flag = true;
};

class VarType {
 public:
  // A new variable of that type with no levels; null for an unknown type id.
  // The caller owns it.
  static Variable* CreateNewVariable(int typeId, const wxString& name);
};

}  // namespace Var
}  // namespace Halvorn
