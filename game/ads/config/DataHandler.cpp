#include "game/ads/config/DataHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"

namespace DataLoader {

namespace {
eng::HttpService* Http(eng::Engine& e) { return eng::HttpService::Of(e); }
}  // namespace

DataHandler::DataHandler(eng::Engine& engine, std::string appXmlBase, std::string appId, std::string geoIpUrl)
    : xmlUrl(std::move(appXmlBase)),
      engine_(&engine),
      appId_(std::move(appId)),
      geoIpUrl_(std::move(geoIpUrl)) {}

DataHandler::~DataHandler() {
  if (inFlight_)
    if (eng::HttpService* http = Http(*engine_)) http->Cancel(inFlight_);
}

void DataHandler::Get(const std::string& url,
                      std::function<void(bool ok, const std::string& body, const std::string& why)> then) {
  eng::HttpService* http = Http(*engine_);
  if (!http) {
    then(false, "", "no network service");
    return;
  }
  std::weak_ptr<DataHandler> weak = weak_from_this();
  inFlight_ = http->Get(url, eng::HttpService::kXmlCap, [weak, then](const eng::HttpReply& r) {
    auto self = weak.lock();
    if (!self) return;
    self->inFlight_ = 0;
    then(r.ok, r.body, r.error);
  });
}

void DataHandler::LoadData(const std::string& commonUrl, Done done) {
  commonUrl_ = commonUrl;
  done_ = std::move(done);
  GetLocation();
}

void DataHandler::GetLocation() {
  Get(geoIpUrl_, [this](bool ok, const std::string& body, const std::string& why) {
    if (ok)
      IPIN = body.find("India") != std::string::npos;
    else
      engine_->log().Write("------ country lookup failed: " + why);
    DownloadTestXml();
  });
}

void DataHandler::DownloadTestXml() {
  xmlUrl += appId_ + ".xml";
  Get(xmlUrl, [this](bool ok, const std::string& body, const std::string& why) {
    if (!ok) {
      engine_->log().Write("------ per-application XML not downloaded: " + why);
      IsDone = false;
      DownloadCommon();
      return;
    }
    IsDone = true;
    const pugi::xml_parse_result parsed = appDoc_.load_buffer(body.data(), body.size());
    if (!parsed) {
      Finish({nullptr, std::string("the per-application XML is not well-formed: ") + parsed.description()});
      return;
    }
    MyNode = appDoc_.child("GameData");
    DownloadCommon();
  });
}

void DataHandler::DownloadCommon() {
  Get(commonUrl_, [this](bool ok, const std::string& body, const std::string& why) {
    if (!ok) {
      engine_->log().Write("------ common XML not downloaded: " + why);
      Finish({FinalXmlDoc, ""});
      return;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = doc->load_buffer(body.data(), body.size());
    if (!parsed) {
      Finish({nullptr, std::string("the common XML is not well-formed: ") + parsed.description()});
      return;
    }
    FinalXmlDoc = doc;
    if (IsDone) {
      const std::string error = SetValues();
      if (!error.empty()) {
        Finish({nullptr, error});
        return;
      }
    }
    Finish({FinalXmlDoc, ""});
  });
}

std::string DataHandler::SetValues() {
  MainNodeNew = FinalXmlDoc ? FinalXmlDoc->child("GameData") : pugi::xml_node();
  if (!MyNode) return "the per-application XML has no GameData";
  if (pugi::xml_node ip = MyNode.child("IP")) {
    pugi::xml_attribute on = ip.attribute("On");
    if (!on) return "the per-application IP element has no On";
    IPCheck = on.as_int();
  }
  if (IPCheck == 1 && IPIN) return "";  // exempt: the common file stands
  if (!MainNodeNew) return "the common XML has no GameData";
  pugi::xml_node mine = MyNode.child("AdType"), common = MainNodeNew.child("AdType");
  if (!mine || !common) return "an AdType element is missing";
  for (const char* name : {"RotationType", "RotationRewardType"}) {
    pugi::xml_attribute from = mine.attribute(name), to = common.attribute(name);
    if (!from || !to) return std::string("the AdType attribute ") + name + " is missing";
    to.set_value(from.value());
  }
  pugi::xml_node unity = MyNode.child("UnityAds");
  if (!unity || !unity.attribute("ID")) return "the per-application UnityAds ID is missing";
  MainNodeNew.append_child("UnityAds").append_attribute("ID").set_value(unity.attribute("ID").value());
  return "";
}

void DataHandler::Finish(Result r) {
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(r);
}

}  // namespace DataLoader
