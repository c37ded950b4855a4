#include "HalvornVariable.h"

#include "QVStreamReading.h"
#include "QtWxStrings.h"

#include "QVException.h"

#include <QDataStream>

#include <atomic>

namespace Halvorn {
namespace Var {

using namespace Quorvel;

namespace {

const char* TypeName(int typeId) {
  switch (typeId) {
    case VarTypeId_Integer: return "time limit";
    case VarTypeId_Location: return "location";
    case VarTypeId_Colour: return "colour";
    default: return "unknown";
  }
}

class IntVariable : public Variable {
 public:
  explicit IntVariable(const wxString& name) : Variable(name) {}
  int GetTypeId() const override { return VarTypeId_Integer; }
  SingleLevel* CreateLevel(int) const override { return new IntSingleLevel(0); }
  Variable* Clone() const override { return new IntVariable(*this); }
};

class LocationVariable : public Variable {
 public:
  explicit LocationVariable(const wxString& name) : Variable(name) {}
  int GetTypeId() const override { return VarTypeId_Location; }
  SingleLevel* CreateLevel(int position) const override { return new LocationSingleLevel(position); }
  Variable* Clone() const override { return new LocationVariable(*this); }
};

class ColorVariable : public Variable {
 public:
  explicit ColorVariable(const wxString& name) : Variable(name) {}
  int GetTypeId() const override { return VarTypeId_Colour; }
  SingleLevel* CreateLevel(int position) const override { return new ColorSingleLevel(position); }
  Variable* Clone() const override { return new ColorVariable(*this); }
};

}  // namespace

// SingleLevel

long long SingleLevel::NewIdentity() {
  static std::atomic<long long> last{0};
  return ++last;
}

bool SingleLevel::operator==(const SingleLevel& other) const {
  return GetTypeId() == other.GetTypeId() && m_name == other.m_name && SameValue(other);
}

void SingleLevel::WriteTo(QDataStream& out) const {
  out << ToQt(m_name);
  WriteValue(out);
}

void SingleLevel::ReadFrom(QDataStream& in) {
  m_name = StreamReading::ReadString(in, "a level's name");
  ReadValue(in);
}

wxString IntSingleLevel::GetValueAsText() const { return wxString::Format("%d", m_value); }

bool IntSingleLevel::SameValue(const SingleLevel& other) const {
  return m_value == static_cast<const IntSingleLevel&>(other).m_value;
}

void IntSingleLevel::WriteValue(QDataStream& out) const { out << static_cast<qint32>(m_value); }

void IntSingleLevel::ReadValue(QDataStream& in) { m_value = StreamReading::ReadInt(in, "a time-limit level"); }

ColorSingleLevel::ColorSingleLevel(int) : m_colour(0, 0, 0) {}

wxString ColorSingleLevel::GetValueAsText() const { return m_colour.GetAsString(wxC2S_HTML_SYNTAX).Lower(); }

bool ColorSingleLevel::SameValue(const SingleLevel& other) const {
  return m_colour.GetRGB() == static_cast<const ColorSingleLevel&>(other).m_colour.GetRGB();
}

void ColorSingleLevel::WriteValue(QDataStream& out) const {
  out << static_cast<quint8>(m_colour.Red()) << static_cast<quint8>(m_colour.Green())
      << static_cast<quint8>(m_colour.Blue());
}

void ColorSingleLevel::ReadValue(QDataStream& in) {
  quint8 red = 0, green = 0, blue = 0;
  in >> red >> green >> blue;
  StreamReading::Check(in, "a colour level");
  m_colour.Set(red, green, blue);
}

LocationSingleLevel::LocationSingleLevel(int) {}

wxString LocationSingleLevel::GetValueAsText() const { return wxString::Format("%d,%d", m_x, m_y); }

bool LocationSingleLevel::SameValue(const SingleLevel& other) const {
  const auto& location = static_cast<const LocationSingleLevel&>(other);
  return m_x == location.m_x && m_y == location.m_y;
}

void LocationSingleLevel::WriteValue(QDataStream& out) const {
  out << static_cast<qint32>(m_x) << static_cast<qint32>(m_y);
}

void LocationSingleLevel::ReadValue(QDataStream& in) {
  m_x = StreamReading::ReadInt(in, "a location level");
  m_y = StreamReading::ReadInt(in, "a location level");
}

// Variable

Variable::Variable(const Variable& other)
    : m_name(other.m_name), m_order(other.m_order), m_scope(other.m_scope), m_flag(other.m_flag) {
  for (const SingleLevel* level : other.m_levels) m_levels.push_back(level->Clone());
}

Variable::~Variable() { DeleteValueList(); }

void Variable::CheckType(const SingleLevel& level) const {
  if (level.GetTypeId() != GetTypeId())
    throw QuorvelSDK::QVException(wxString::Format("The %s variable \"%s\" cannot hold a %s level.",
                                                   TypeName(GetTypeId()), m_name, TypeName(level.GetTypeId())));
}

void Variable::AddLevel(SingleLevel* level) {
  std::unique_ptr<SingleLevel> owned(level);
  if (!owned) return;
  CheckType(*owned);
  m_levels.push_back(owned.release());
}

void Variable::SetValueListFromCopies(const std::vector<const SingleLevel*>& levels) {
  std::vector<std::unique_ptr<SingleLevel>> copies;
  for (const SingleLevel* level : levels) {
    if (!level) continue;
    CheckType(*level);
    copies.emplace_back(level->Clone());
  }
  DeleteValueList();
  for (std::unique_ptr<SingleLevel>& copy : copies) m_levels.push_back(copy.release());
}

void Variable::DeleteValueList() {
  for (SingleLevel* level : m_levels) delete level;
  m_levels.clear();
}

bool Variable::DeleteLevelAt(int position) {
  if (position < 0 || position >= GetLevelCount()) return false;
  delete m_levels[position];
  m_levels.erase(m_levels.begin() + position);
  return true;
}

std::vector<int> Variable::PositionsOfLevelsIn(const Variable& edited) const {
  std::vector<int> positions;
  std::vector<bool> taken(edited.m_levels.size(), false);
  for (const SingleLevel* level : m_levels) {
    int found = -1;
    for (std::size_t i = 0; i < edited.m_levels.size() && found < 0; ++i)
      if (!taken[i] && edited.m_levels[i]->GetIdentity() == level->GetIdentity()) {
        taken[i] = true;
        found = static_cast<int>(i);
      }
    positions.push_back(found);
  }
  return positions;
}

bool Variable::operator==(const Variable& other) const {
  if (GetTypeId() != other.GetTypeId() || m_name != other.m_name || m_order != other.m_order ||
      m_scope != other.m_scope || m_flag != other.m_flag || m_levels.size() != other.m_levels.size())
    return false;
  for (std::size_t i = 0; i < m_levels.size(); ++i)
    if (*m_levels[i] != *other.m_levels[i]) return false;
  return true;
}

void Variable::WriteTo(QDataStream& out) const {
  out << static_cast<qint32>(GetTypeId()) << ToQt(m_name) << static_cast<qint32>(m_order)
      << static_cast<qint32>(m_scope) << m_flag << static_cast<qint32>(m_levels.size());
  for (const SingleLevel* level : m_levels) level->WriteTo(out);
}

std::unique_ptr<Variable> Variable::ReadFrom(QDataStream& in) {
  const qint32 typeId = StreamReading::ReadInt(in, "a trial variable");
  std::unique_ptr<Variable> variable(VarType::CreateNewVariable(typeId, wxString()));
  if (!variable)
    throw QuorvelSDK::QVException(wxString::Format("The document holds a variable of unknown type %d.", typeId));
  variable->m_name = StreamReading::ReadString(in, "a trial variable");
  variable->m_order = StreamReading::ReadInt(in, "a trial variable");
  variable->m_scope = StreamReading::ReadInt(in, "a trial variable");
  variable->m_flag = StreamReading::ReadBool(in, "a trial variable");
  // A level takes at least its name's length and three bytes of value.
  const qint32 count = StreamReading::ReadCount(in, 7, "the levels of a trial variable");
  for (qint32 i = 0; i < count; ++i) {
    std::unique_ptr<SingleLevel> level(variable->CreateLevel(i));
    level->ReadFrom(in);
    variable->m_levels.push_back(level.release());
  }
  return variable;
}

Variable* VarType::CreateNewVariable(int typeId, const wxString& name) {
  switch (typeId) {
    case VarTypeId_Integer: return new IntVariable(name);
    case VarTypeId_Location: return new LocationVariable(name);
    case VarTypeId_Colour: return new ColorVariable(name);
    default: return nullptr;
  }
}

}  // namespace Var
}  // namespace Halvorn
