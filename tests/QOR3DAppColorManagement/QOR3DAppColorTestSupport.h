// Helpers of the colour tests: installations written by a test, colour values, and introspectable targets that record the colours bound to them.
#pragma once

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorRole.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppSessionTest.h"
#include "QORBoxingOf.h"
#include "QORGetEnv.h"
#include "QORIXMLDOMDocumentBuilder.h"
#include "QORSYPDataBlock.h"
#include "QORSYPDataBlockFactory.h"
#include "QORSysSettingRepository.h"
#include "QORVar.h"
#include "QORVidColor.h"
#include "QORVidRGBA.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, const QORVidRGBA& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ", "
             << int(c.GetAlpha()) << ")";
}
inline std::ostream& operator<<(std::ostream& out, const QORVidColor& c) {
  return out << "(" << int(c.GetRed()) << ", " << int(c.GetGreen()) << ", " << int(c.GetBlue()) << ", "
             << int(c.GetAlpha()) << "; " << c.GetFloatComponent() << ", " << c.GetIntComponent1() << ", "
             << c.GetIntComponent2() << ")";
}

// The ids of roles, for comparing what a callback received.
inline std::vector<int> IdsOf(const std::vector<QOR3DAppColorRole>& roles) {
  std::vector<int> ids;
  for (const QOR3DAppColorRole& role : roles) ids.push_back(role.GetID());
  return ids;
}

// The explicit colour that a colour binding gives a property.
inline QORVidColor BoundColor(const QORVidRGBA& c) {
  return QORVidColor(QORVidRGB(c.GetRed(), c.GetGreen(), c.GetBlue()), c.GetAlpha(), 1.0f, 0, 0);
}

// An introspectable object with colour properties (of type "QORVidColor", starting as the default
// colour) that records every value announced on each of them.
class QORColorTarget {
 public:
  explicit QORColorTarget(std::vector<std::string> properties = {"Colour"}) : _received(std::make_shared<Log>()) {
    QORSYPDataBlockFactory factory;
    for (const std::string& property : properties) {
      QORBaseUnknown* box = QORBoxingOfQORVidColor::Box(QORVidColor());
      factory.AddProperty(property.c_str(), "QORVidColor", 0, "", box, 1, 0, "");
      box->Release();
    }
    _block = QORSmartPtr<QORSYPDataBlock>::Adopt(factory.CreateDataBlock());
    for (const std::string& property : properties) {
      std::shared_ptr<Log> log = _received;
      QORSYPDataBlock* raw = _block.Get();
      _block->AddPropertyListener(property.c_str(),
                                  [log, raw, property](QORISYPIntrospectable*, const QORUnicodeString&, int) {
                                    log->push_back({property, Read(raw, property.c_str())});
                                  });
    }
  }

  QORISYPIntrospectable_var Introspectable() const { return QORISYPIntrospectable_var(_block.Get()); }
  QORSYPDataBlock* Block() const { return _block.Get(); }
  QORVidColor Get(const char* property = "Colour") const { return Read(_block.Get(), property); }
  // The values announced on property, oldest first.
  std::vector<QORVidColor> Received(const char* property = "Colour") const {
    std::vector<QORVidColor> values;
    for (const auto& [name, value] : *_received)
      if (name == property) values.push_back(value);
    return values;
  }
  size_t ReceivedCount() const { return _received->size(); }
  void ClearReceived() { _received->clear(); }

 private:
  typedef std::vector<std::pair<std::string, QORVidColor>> Log;
  static QORVidColor Read(QORSYPDataBlock* block, const char* property) {
    QORBaseUnknown* value = nullptr;
    QORVidColor colour;
    if (block->GetProperty(property, value) == S_OK && value) {
      QORBoxingOfQORVidColor::Unbox(value, colour);
      value->Release();
    }
    return colour;
  }
  QORSmartPtr<QORSYPDataBlock> _block;
  std::shared_ptr<Log> _received;
};

// A headless session over the shipped resources, and installations that a test writes: a folder
// placed before the shipped resources in QORInstallPath, so that what it holds wins.
class QOR3DAppColorTest : public QOR3DAppSessionTest {
 protected:
  std::filesystem::path Installation() const { return user / "installation"; }

  // Puts the test's installation first and the shipped resources after it (withShipped), or alone.
  void UseInstallation(bool withShipped = true) {
    std::filesystem::create_directories(Installation() / "resources" / "SettingsMetadata");
    std::filesystem::create_directories(Installation() / "resources" / "settings");
    std::string list = Installation().string();
    if (withShipped) list += ":" + session->GetInstallPath();
    QORSetEnv("QORInstallPath", list.c_str());
  }

  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A metadata file: body holds its st:attribute elements.
  void WriteMetadata(const std::string& repository, const std::string& body) const {
    WriteText(Installation() / "resources" / "SettingsMetadata" / (repository + ".xml"),
              "<?xml version=\"1.0\"?>\n<st:settingsMetadata xmlns:st=\"urn:test\">\n" + body + "</st:settingsMetadata>\n");
  }
  // Metadata declaring each attribute a colour.
  void WriteColorMetadata(const std::string& repository, const std::vector<std::string>& attributes) const {
    std::string body;
    for (const std::string& a : attributes) body += "  <st:attribute Name=\"" + a + "\"><st:uint size=\"3\"/></st:attribute>\n";
    WriteMetadata(repository, body);
  }
  // Administrator values: body holds Attr elements.
  void WriteAdminSettings(const std::string& repository, const std::string& body) const {
    WriteText(Installation() / "resources" / "settings" / (repository + ".QORSettings"),
              "<?xml version=\"1.0\"?>\n<QORSettings version=\"1\">\n" + body + "</QORSettings>\n");
  }
  static std::string ColorAttr(const std::string& key, unsigned r, unsigned g, unsigned b) {
    return "<Attr key=\"" + key + "\" type=\"unsigned int\"><Value>" + std::to_string(r) + "</Value><Value>" +
           std::to_string(g) + "</Value><Value>" + std::to_string(b) + "</Value></Attr>\n";
  }
  static std::string IntAttr(const std::string& key, int v) {
    return "<Attr key=\"" + key + "\" type=\"int\"><Value>" + std::to_string(v) + "</Value></Attr>\n";
  }

  // The three values stored under key, empty when there are not three.
  static std::vector<unsigned int> Rgb(QORSysSettingRepository* repository, const char* key) {
    unsigned int v[3] = {};
    if (!repository || repository->ReadAttr(key, v, 3) != 3) return {};
    return {v[0], v[1], v[2]};
  }
  static QORSysSettingRepository* Repository(const char* name) { return QORSysSettingRepository::GetRepository(name, 0); }
  static QORSysSettingRepository* General() { return Repository("QOR3DAppColorsGeneral"); }
  static int StoredTemplate() {
    int t = -99;
    return General() && General()->ReadAttr("SelectedTemplate", &t, 1) == 1 ? t : -99;
  }
  static std::string StoredTemplateName() {
    QORUnicodeString name;
    return General() && General()->ReadAttr("SelectedTemplateName", &name, 1) == 1 ? name.str() : "<unread>";
  }
  // The administrator (or high-contrast) value of a factory role, as the shipped files hold it.
  static QORVidRGBA Shipped(const char* repository, QOR3DAppColorFactory::Role role);

  static const QOR3DAppColorRole& Role(QOR3DAppColorFactory::Role role) { return QOR3DAppColorFactory::GetRole(role); }
};

// The attribute name of each factory role, by value.
inline const char* AttributeOf(QOR3DAppColorFactory::Role role) {
  static const char* const names[] = {
#define QOR3DAPP_COLOR_ROLE(value, name) #name,
#include "QOR3DAppColorFactoryRoles.def"
#undef QOR3DAPP_COLOR_ROLE
  };
  return names[static_cast<int>(role)];
}

// Reads the shipped administrator files themselves with the platform's XML reader, not through a
// repository of the session (whose values the colour service changes).
inline QORVidRGBA QOR3DAppColorTest::Shipped(const char* repository, QOR3DAppColorFactory::Role role) {
  const std::filesystem::path file =
      std::filesystem::path(QOR3DAPP_SOURCE_DIR) / "resources" / "settings" / (std::string(repository) + ".QORSettings");
  QORIXMLDOMDocumentBuilder_var builder;
  QORIXMLDOMDocument_var document;
  QORIXMLDOMNodeList_var attrs;
  if (FAILED(CreateQORIXMLDOMDocumentBuilder(CLSID_XML4C_DOM, builder)) ||
      FAILED(builder->Parse(file.c_str(), document, {QORUnicodeString("QORDoValidation")}, {QORUnicodeString("false")})) ||
      FAILED(document->GetElementsByTagName("Attr", attrs)))
    return QORVidRGBA();
  for (int i = 0; i < attrs->GetLength(); ++i) {
    QORIXMLDOMNode_var node;
    attrs->Item(i, node);
    QORIXMLDOMElement_var attr(node.Get());
    QORUnicodeString key;
    if (!attr || FAILED(attr->GetAttribute("key", key)) || key != AttributeOf(role)) continue;
    QORIXMLDOMNodeList_var values;
    attr->GetElementsByTagName("Value", values);
    if (!values || values->GetLength() != 3) return QORVidRGBA();
    uint8_t c[3] = {0, 0, 0};
    for (int v = 0; v < 3; ++v) {
      QORIXMLDOMNode_var value;
      values->Item(v, value);
      QORUnicodeString text;
      value->GetTextContent(text);
      c[v] = static_cast<uint8_t>(std::stoul(text.str()));
    }
    return QORVidRGBA(c[0], c[1], c[2], 255);
  }
  return QORVidRGBA();
}
