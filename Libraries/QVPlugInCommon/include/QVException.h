#pragma once
#include <wx/string.h>

#include <exception>
#include <string>

namespace QuorvelSDK {

// The product's exception: thrown by the model, the engine and the kit.
class QVException : public std::exception {
 public:
  explicit QVException(const wxString& message);
  const wxString& GetMessage() const { return m_message; }
  const char* what() const noexcept override { return m_utf8.c_str(); }
  // Shows the message to the user in a modal message box.
  void DisplayErrorMessage() const;

 private:
  wxString m_message;
  std::string m_utf8;
};

}  // namespace QuorvelSDK
