#include "ListAccessHelper.h"

#include <algorithm>
#include <limits>

namespace Quorvel {

std::size_t ListAccessHelper::PostExpansionItemCount() const {
  if (m_listSizes.empty()) return 1;
  if (m_accessType != ListAccess_Crossed) return *std::max_element(m_listSizes.begin(), m_listSizes.end());
  std::size_t product = 1;
  for (std::size_t size : m_listSizes) {
    if (size == 0) return 0;
    // A count past what the caller can show is as good as endless.
    if (product > std::numeric_limits<std::size_t>::max() / size) return std::numeric_limits<std::size_t>::max();
    product *= size;
  }
  return product;
}

}  // namespace Quorvel
