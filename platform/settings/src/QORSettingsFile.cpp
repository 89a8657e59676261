// Reading and writing the settings files: strict structure checks, exact number round trips, atomic replace.
#include "QORSettingsFile.h"

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <string_view>
#include <unistd.h>

namespace {
// Line ends are kept as they are (no parse_eol), so a text value holding "\r" reads back unchanged;
// a value of blanks only is kept (parse_ws_pcdata_single); text outside the root is kept so that it
// can be refused (parse_fragment; the one-root rule is checked below). pugixml skips document types.
constexpr unsigned int kParseFlags =
    (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

constexpr const char* kTypeNames[] = {"int", "unsigned int", "float", "double", "string"};
static_assert(std::size(kTypeNames) == std::variant_size_v<QORSettingValue>);

constexpr std::string_view kBlanks = " \t\r\n";

bool IsBlank(std::string_view s) { return s.find_first_not_of(kBlanks) == std::string_view::npos; }

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

template <class T>
std::string FormatNumber(T value) {
  char buffer[64];
  // Shortest text that reads back to the same value.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

// The text of a Value element: its character data; false when it holds an element.
bool ValueText(pugi::xml_node value, std::string& text) {
  text.clear();
  for (pugi::xml_node c : value.children()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      text += c.value();
    else if (c.type() == pugi::node_element)
      return false;
  }
  return true;
}

template <size_t I>
bool ParseValues(const std::vector<std::string>& texts, QORSettingValue& out) {
  using Vector = std::variant_alternative_t<I, QORSettingValue>;
  Vector values(texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    if constexpr (std::is_same_v<Vector, std::vector<std::string>>)
      values[i] = texts[i];
    else if (!ParseNumber(texts[i], values[i]))
      return false;
  }
  out = std::move(values);
  return true;
}

bool ParseTyped(size_t type, const std::vector<std::string>& texts, QORSettingValue& out) {
  switch (type) {
    case 0: return ParseValues<0>(texts, out);
    case 1: return ParseValues<1>(texts, out);
    case 2: return ParseValues<2>(texts, out);
    case 3: return ParseValues<3>(texts, out);
    case 4: return ParseValues<4>(texts, out);
  }
  return false;
}

bool ParseAttr(pugi::xml_node attr, QORSettingMap& values, std::string& error) {
  std::string key = attr.attribute("key").value();
  if (key.empty()) {
    error = "an Attr has no key";
    return false;
  }
  if (values.count(key)) {
    error = "key " + key + " appears twice";
    return false;
  }
  std::string typeName = attr.attribute("type").value();
  size_t type = 0;
  while (type < std::size(kTypeNames) && typeName != kTypeNames[type]) ++type;
  if (type == std::size(kTypeNames)) {
    error = "key " + key + " has the unknown type \"" + typeName + "\"";
    return false;
  }
  std::vector<std::string> texts;
  for (pugi::xml_node c : attr.children()) {
    if (c.type() == pugi::node_element) {
      std::string text;
      if (std::strcmp(c.name(), "Value") != 0 || !ValueText(c, text)) {
        error = "key " + key + " holds an element other than a plain Value";
        return false;
      }
      texts.push_back(std::move(text));
    } else if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !IsBlank(c.value())) {
      error = "key " + key + " holds text outside its Value elements";
      return false;
    }
  }
  if (texts.empty()) {
    error = "key " + key + " has no Value";
    return false;
  }
  QORSettingValue value;
  if (!ParseTyped(type, texts, value)) {
    error = "a value of key " + key + " is not a valid " + typeName;
    return false;
  }
  values.emplace(std::move(key), std::move(value));
  return true;
}

bool ParseDocument(const pugi::xml_document& doc, const char* rootElement, QORSettingMap& values, std::string& error) {
  int elements = 0;
  for (pugi::xml_node c : doc.children()) {
    elements += c.type() == pugi::node_element;
    if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !IsBlank(c.value())) {
      error = std::string("text outside the ") + rootElement + " element";
      return false;
    }
  }
  pugi::xml_node root = doc.document_element();
  if (elements != 1 || std::strcmp(root.name(), rootElement) != 0) {
    error = std::string("the document is not one ") + rootElement + " element";
    return false;
  }
  if (std::strcmp(root.attribute("version").value(), "1") != 0) {
    error = std::string(rootElement) + " version is not 1";
    return false;
  }
  for (pugi::xml_node c : root.children()) {
    if (c.type() == pugi::node_element) {
      if (std::strcmp(c.name(), "Attr") != 0) {
        error = std::string("unexpected element ") + c.name();
        return false;
      }
      if (!ParseAttr(c, values, error)) return false;
    } else if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !IsBlank(c.value())) {
      error = "text outside the Attr elements";
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The file a save replaces: path itself, or the file its chain of symbolic links leads to, so
// that a link the user made stays a link and its target gets the values. A link that leads
// nowhere names the file to create.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& target, std::string& error) {
  target = path;
  // As many as the system itself follows before giving up on a loop.
  constexpr int kMaxLinks = 40;
  for (int followed = 0; followed <= kMaxLinks; ++followed) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec))) return true;
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) {
      error = "cannot read the link " + target.string() + ": " + ec.message();
      return false;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error = "too many symbolic links from " + path.string();
  return false;
}

std::string Serialise(const QORSettingMap& values, const char* rootElement) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child(rootElement);
  root.append_attribute("version") = "1";
  for (const auto& [key, value] : values) {
    pugi::xml_node attr = root.append_child("Attr");
    attr.append_attribute("key") = key.c_str();
    attr.append_attribute("type") = kTypeNames[value.index()];
    std::visit(
        [&](const auto& vector) {
          for (const auto& v : vector) {
            pugi::xml_node node = attr.append_child("Value");
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
              node.text().set(v.c_str());
            else
              node.text().set(FormatNumber(v).c_str());
          }
        },
        value);
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}
}  // namespace

QORSettingsFile::Status QORSettingsFile::Load(const std::filesystem::path& path, QORSettingMap& values,
                                              std::string& error, const char* rootElement) {
  values.clear();
  error.clear();
  std::error_code ec;
  std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) return Status::Missing;
  if (ec) {
    error = ec.message();
    return Status::Unreadable;
  }
  if (std::filesystem::is_directory(status)) {
    error = "it is a folder";
    return Status::Unreadable;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_file(path.c_str(), kParseFlags);
  if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error ||
      result.status == pugi::status_out_of_memory) {
    error = result.description();
    return Status::Unreadable;
  }
  if (!result) {
    error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    return Status::Malformed;
  }
  QORSettingMap read;
  if (!ParseDocument(doc, rootElement, read, error)) return Status::Malformed;
  values.swap(read);
  return Status::Loaded;
}

bool QORSettingsFile::Save(const std::filesystem::path& path, const QORSettingMap& values, std::string& error,
                           const char* rootElement) {
  const std::string text = Serialise(values, rootElement);
  std::filesystem::path target;
  if (!FollowLinks(path, target, error)) return false;
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder)) {
    error = "cannot create the folder " + folder.string() + (ec ? ": " + ec.message() : "");
    return false;
  }
  // A hidden name without the settings extension, so that nothing listing the folder takes a
  // half-written file for a repository.
  std::string pattern = (folder / ("." + target.stem().string() + "-XXXXXX")).string();
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot create a temporary file in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // The new file takes the place of the old one with the old one's permissions; a first save
  // keeps the private mode the temporary file was made with. A file system that cannot change
  // modes still gets the values: losing them would be worse than the mode.
  struct stat old;
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) (void)::fchmod(fd, old.st_mode & 07777);
  bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && ::rename(pattern.c_str(), target.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(pattern.c_str());
    error = "cannot write " + target.string() + ": " + std::strerror(savedErrno);
    return false;
  }
  // Make the rename itself durable; the file is already complete, so a failure here loses nothing.
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}
