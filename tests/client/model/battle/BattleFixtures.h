#pragma once
// Recorded fights for the fight result and script builder tests: the test
// tables and fights written as protobuf text in tests/fixtures/battle.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "client/model/Model.h"
#include "client/model/battle/FightResultModel.h"
#include "client/utils/DataTable.h"
#include "xp/data.pb.h"

namespace battletest {

inline std::string fixturePath(const std::string& name) {
  return std::string(QV_SOURCE_DIR "/tests/fixtures/battle/") + name;
}

inline std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tables, with the line ends the configuration format asks for.
inline const quorvel::utils::DataTable& tables() {
  static const quorvel::utils::DataTable table = [] {
    std::string text;
    for (char c : slurp(fixturePath("tables.cfg.txt"))) {
      if (c == '\n') text += '\r';
      text += c;
    }
    return quorvel::utils::DataTable(text, "battle test tables");
  }();
  return table;
}

inline ::xp::data::FightResult fightFromText(const std::string& text) {
  // A server leaves out what it has no value for, required or not.
  ::xp::data::FightResult fight;
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  EXPECT_TRUE(parser.ParseFromString(text, &fight)) << text;
  return fight;
}

inline std::shared_ptr<quorvel::model::FightResultModel> modelOf(
    const ::xp::data::FightResult& fight, int64_t lordId = 77) {
  auto model = quorvel::model::Model::create<quorvel::model::FightResultModel>(&tables(), lordId);
  model->fill(fight);
  return model;
}

inline std::shared_ptr<quorvel::model::FightResultModel> modelOf(const std::string& text,
                                                                 int64_t lordId = 77) {
  return modelOf(fightFromText(text), lordId);
}

}  // namespace battletest
