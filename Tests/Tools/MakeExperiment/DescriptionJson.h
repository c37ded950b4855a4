#pragma once
// The describer's JSON: objects keep the order their keys are added in, so
// that a description always reads the same.
#include <QJsonValue>
#include <QString>

#include <utility>
#include <vector>

class DescribedValue {
 public:
  DescribedValue(const QJsonValue& scalar = QJsonValue()) : m_kind(Kind::Scalar), m_scalar(scalar) {}
  static DescribedValue Object() { return DescribedValue(Kind::Object); }
  static DescribedValue Array() { return DescribedValue(Kind::Array); }
  static DescribedValue Names(const std::vector<QString>& names);

  // For objects: appends a key (keys are added once each).
  DescribedValue& Add(const QString& key, const DescribedValue& value);
  // For arrays.
  DescribedValue& Append(const DescribedValue& value);

  // The top object has one key per line and each object of a list of
  // objects a line of its own; everything else stays on one line.
  QByteArray Render() const;

 private:
  enum class Kind { Scalar, Array, Object };
  explicit DescribedValue(Kind kind) : m_kind(kind) {}
  void RenderInto(QByteArray& out, int depth) const;
  bool IsListOfObjects() const;

  Kind m_kind;
  QJsonValue m_scalar;
  std::vector<DescribedValue> m_items;
  std::vector<std::pair<QString, DescribedValue>> m_members;
};
