#pragma once
// Makes another XRC resource the global one (wxXmlResource::Get()) for as
// long as the scope lasts, and puts the previous one back however the scope
// ends. The global object is deleted at program end, so a borrowed one must
// never stay in place.
#include <wx/xrc/xmlres.h>

class GlobalXrcResourceAtScope {
 public:
  explicit GlobalXrcResourceAtScope(wxXmlResource* resources) : m_previous(wxXmlResource::Set(resources)) {}
  ~GlobalXrcResourceAtScope() { wxXmlResource::Set(m_previous); }
  GlobalXrcResourceAtScope(const GlobalXrcResourceAtScope&) = delete;
  GlobalXrcResourceAtScope& operator=(const GlobalXrcResourceAtScope&) = delete;

 private:
  wxXmlResource* m_previous;
};
