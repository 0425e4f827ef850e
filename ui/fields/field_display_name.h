#pragma once

#include <QString>
#include <string>

#include "pdf/read/form_field.h"

namespace quillet {

// How a field is named to the user, as row title and dialog title: the part
// of its full name after the last ".", with "_" read as a space and the first
// character in upper case. "form1[0].page1[0].first_name[0]" is "First name[0]".
QString fieldDisplayName(const std::string& fullName);

// The name the form gives the field for people (its TU) when it has one,
// else the name above made from its technical name.
QString fieldDisplayName(const FormField& field);

}  // namespace quillet
