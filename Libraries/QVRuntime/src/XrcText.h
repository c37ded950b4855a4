#pragma once
// The pieces the plug-ins' own XRC layouts are written with, so that a sizer
// item, a label or a row of buttons is spelled one way everywhere.
#include <memory>
#include <string>
#include <vector>

class wxXmlResource;

namespace Quorvel::xrc {

// The flags of a control in a row, beside its label.
inline constexpr char kInRow[] = "wxALIGN_CENTER_VERTICAL|wxALL";

// <tag>text</tag>, the text written as XML text.
std::string Property(const std::string& tag, const std::string& text);
// An object of `className` around `body`; an empty `name` writes none.
std::string Object(const std::string& className, const std::string& name, const std::string& body = {});
// A sizer item around `object`; an empty flag, border 0 and option 0 are
// left out.
std::string SizerItem(const std::string& object, const std::string& flag = {}, int border = 0, int option = 0);
// A sizer item for each object, all with the same flag and border.
std::string SizerItems(const std::vector<std::string>& objects, const std::string& flag = {}, int border = 0);
// Box sizers around their sizer items.
std::string Column(const std::string& items);
std::string Row(const std::string& items);
std::string StaticText(const std::string& name, const std::string& label);
// The static text of a label, which no code looks up.
std::string Label(const std::string& label);
std::string Button(const std::string& name, const std::string& label, const std::string& more = {});

// The resources holding `objects`, named `fileName` in wx's messages; null
// when they cannot be read.
std::unique_ptr<wxXmlResource> LoadXrcResources(const std::string& objects, const char* fileName);

}  // namespace Quorvel::xrc
