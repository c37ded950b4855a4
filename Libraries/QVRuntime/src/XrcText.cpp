/*
 * Builds XRC layouts as strings of XML and loads them into wxWidgets. Property and Object write
 * the elements, and the other builders nest their results, innermost first, so that a finished
 * string becomes the body of the next. LoadXrcResources wraps the objects in a resource element
 * and parses the whole. Only the text given to Property is escaped; bodies must be XML already.
 */
#include "XrcText.h"

#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

namespace Quorvel::xrc {

namespace {

// One pass over the input, so the ampersand of an entity just written is not escaped again. Quotes
// stay, since the result goes between tags and not into an attribute.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string BoxSizer(const char* orient, const std::string& items) {
  return Object("wxBoxSizer", {}, Property("orient", orient) + items);
}

}  // namespace

std::string Property(const std::string& tag, const std::string& text) {
  return "<" + tag + ">" + Escaped(text) + "</" + tag + ">";
}

// className and name go into attributes as they are, so neither may hold a double quote, an
// ampersand or a less-than sign. An empty body gives a self-closing element.
std::string Object(const std::string& className, const std::string& name, const std::string& body) {
  std::string start = "<object class=\"" + className + "\"";
  if (!name.empty()) start += " name=\"" + name + "\"";
  return body.empty() ? start + "/>" : start + ">" + body + "</object>";
}

std::string SizerItem(const std::string& object, const std::string& flag, int border, int option) {
  std::string sizing;
  if (option != 0) sizing += Property("option", std::to_string(option));
  if (!flag.empty()) sizing += Property("flag", flag);
  if (border != 0) sizing += Property("border", std::to_string(border));
  return Object("sizeritem", {}, sizing + object);
}

std::string SizerItems(const std::vector<std::string>& objects, const std::string& flag, int border) {
  std::string items;
  for (const std::string& object : objects) items += SizerItem(object, flag, border);
  return items;
}

std::string Column(const std::string& items) { return BoxSizer("wxVERTICAL", items); }

std::string Row(const std::string& items) { return BoxSizer("wxHORIZONTAL", items); }

std::string StaticText(const std::string& name, const std::string& label) {
  return Object("wxStaticText", name, Property("label", label));
}

std::string Label(const std::string& label) { return StaticText("wxID_STATIC", label); }

std::string Button(const std::string& name, const std::string& label, const std::string& more) {
  return Object("wxButton", name, Property("label", label) + more);
}

std::unique_ptr<wxXmlResource> LoadXrcResources(const std::string& objects, const char* fileName) {
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                           R"(<resource xmlns="http://www.wxwidgets.org/wxxrc" version="2.5.3.0">)" +
                           objects + "</resource>";
  // wxXRC_USE_LOCALE has the labels translated when the objects are created.
  auto resources = std::make_unique<wxXmlResource>(wxXRC_USE_LOCALE);
  resources->InitAllHandlers();
  // FromUTF8 gives an empty string for invalid UTF-8, so such text fails in Load and the result is
  // null.
  wxStringInputStream stream(wxString::FromUTF8(text));
  auto document = std::make_unique<wxXmlDocument>();
  if (!document->Load(stream)) return nullptr;
  // The resources own the document from here on.
  if (!resources->LoadDocument(document.release(), fileName)) return nullptr;
  return resources;
}

}  // namespace Quorvel::xrc
