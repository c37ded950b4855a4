#pragma once
// What the element classes' implementations share.
#include "Minimal_QVElement.h"

#include "QVException.h"

namespace Quorvel {

// The commit takes a copy of the element's own kind only.
template <typename Kind>
const Kind& SameKind(const Minimal_QVElement* editedCopy, const Minimal_QVElement& target) {
  const Kind* copy = dynamic_cast<const Kind*>(editedCopy);
  if (!copy)
    throw QuorvelSDK::QVException(
        wxString::Format("An edited copy of another kind cannot update the %s \"%s\".",
                         target.GetElementTypeName(NounForm_Singular), target.GetName()));
  return *copy;
}

}  // namespace Quorvel
