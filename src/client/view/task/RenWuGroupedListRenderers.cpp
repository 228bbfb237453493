/*
 * Fills the rows and headers of the task list from the data the list hands them. An item row keeps
 * one radio for its whole life; a finished task changes only the label's format, which is copied
 * from one of two shared template buttons that are never displayed themselves. Selection and size
 * are passed on from the renderer to that radio.
 */
#include "client/view/task/RenWuGroupedListRenderers.h"

#include "client/model/TaskSystemModel.h"
#include "client/view/View.h"
#include "client/view/ViewHost.h"

namespace quorvel::view::task {

namespace {

// The two templates, built once per run and shared by every row.
struct Templates {
  std::shared_ptr<platform::ui::Button> open, finished;
};

// Gives null when there is no host or when the part is not a button, so callers have to check.
std::shared_ptr<platform::ui::Button> buildPart(const char* part) {
  ViewHost* host = View::host();
  auto built =
      host ? host->buildLayoutPart(RenWuGroupedListItemRenderer::LayoutName, part) : nullptr;
  return std::dynamic_pointer_cast<platform::ui::Button>(built);
}

const Templates& templates() {
  // Built at the first call and kept for the rest of the run, nulls included, so the host must be
  // in place before the first row is filled.
  static Templates t{buildPart(RenWuGroupedListItemRenderer::RowPart),
                     buildPart(RenWuGroupedListItemRenderer::FinishedPart)};
  return t;
}

}  // namespace

RenWuGroupedListItemRenderer::RenWuGroupedListItemRenderer() {
  mRow = buildPart(RowPart);
  // A bare radio stands in for a missing part, so the other methods can use mRow without checking
  // it.
  if (!mRow) mRow = std::make_shared<platform::ui::Radio>();
  mRow->x = 0;
  mRow->y = 0;
  // The list selects the row; the radio itself takes no touches.
  mRow->touchable = false;
  addChild(mRow);
}

void RenWuGroupedListItemRenderer::onDataSet() {
  const auto* task = dataAs<std::shared_ptr<model::TaskModel>>();
  if (!task || !*task) return;
  mRow->setLabel((*task)->taskName());
  mFinished = (*task)->finish() != 0;
  const auto& t = templates();
  // The open format is set as explicitly as the finished one, because the same row may have shown
  // a finished task before.
  const auto& source = mFinished ? t.finished : t.open;
  if (source) mRow->setLabelFormat(source->labelFormat());
}

void RenWuGroupedListItemRenderer::onDataCleared() {
  mRow->setLabel("");
  mFinished = false;
}

void RenWuGroupedListItemRenderer::onSelectionChanged() { mRow->setSelected(selected()); }

void RenWuGroupedListItemRenderer::onSizeChanged() {
  const auto b = localBounds();
  mRow->setSize(b.width, b.height);
}

RenWuGroupedListHeaderRenderer::RenWuGroupedListHeaderRenderer() {
  addChild(mHeader.displayObject());
}

void RenWuGroupedListHeaderRenderer::onDataSet() {
  const auto* header = dataAs<int>();
  // Only the value 1 gives the main title; other values, or no data, give the branch title.
  mHeader.setMainTask(header && *header == 1);
}

}  // namespace quorvel::view::task
