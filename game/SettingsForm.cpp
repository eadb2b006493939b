/*
 * Implements the keyboard settings form: fields are appended top to bottom into a panel whose
 * running height gives each field its y, and focusable ones join the focus order behind the fixed
 * section list and button. Each field's text is rendered to its own plane whenever it changes.
 * HandleKeys turns one frame of arrow and pause keys into value changes or focus moves, with
 * scrolling following either the section list or the focus. Draw paints the top row, the visible
 * slice of the panel offset by scroll_, and a scroll bar whose thumb is sized by view over
 * content.
 */
#include "game/SettingsForm.h"

#include <algorithm>

#include "platform/Surface.h"

namespace {

constexpr uint32_t kFocusColour = 0x304070;
constexpr uint32_t kHeadingColour = 0x181830;
constexpr uint32_t kScrollTrackColour = 0x202020;
constexpr uint32_t kScrollThumbColour = 0x606060;
constexpr int kTextIndent = 4;
constexpr int kFieldIndent = 16;
constexpr int kNoteTextHeight = 12;
constexpr int kNoteLineHeight = 16;

} // namespace

// The section list and button come first in the focus order, so focus starts on the section list;
// the section list has id 1.
CSettingsForm::CSettingsForm(int top, int bottom) : top_(top), bottom_(bottom) {
    section_.kind = kSection;
    section_.id = 1;
    section_.height = kRowHeight;
    button_.kind = kButton;
    button_.height = kRowHeight;
    focusOrder_ = {&section_, &button_};
}

// The new field starts where the content ends, e.g. after a 20-high heading and a 24-high choice
// the next field gets y 44; focusOrder_ keeps its address, which the deque leaves in place as it
// grows.
CSettingsForm::Field& CSettingsForm::Append(Kind kind, int id, int height) {
    Field& field = panel_.emplace_back();
    field.kind = kind;
    field.id = id;
    field.y = contentHeight_;
    field.height = height;
    contentHeight_ += height;
    if (IsFocusable(field)) focusOrder_.push_back(&field);
    return field;
}

void CSettingsForm::AddHeading(const std::string& text) {
    Field& field = Append(kHeading, 0, kLineHeight);
    field.text = text;
    Render(field);
    // The heading's y becomes the data of its section item, which Change scrolls to; the first
    // heading also becomes the section list's initial selection.
    section_.options.push_back(text);
    section_.data.push_back(field.y);
    if (section_.selected < 0) section_.selected = 0;
    Render(section_);
}

void CSettingsForm::AddChoice(int id, std::vector<std::string> options, std::vector<int32_t> data, int32_t current,
                              const std::string& unlisted) {
    Field& field = Append(kChoice, id, kRowHeight);
    field.options = std::move(options);
    field.data = std::move(data);
    // The first option whose data equals current is selected, e.g. data {0,1,2} with current 2
    // selects index 2; with current 5 nothing matches, selected is -1 and the unlisted text is
    // shown.
    const auto found = std::find(field.data.begin(), field.data.end(), current);
    field.selected = found == field.data.end() ? -1 : static_cast<int>(found - field.data.begin());
    field.unlisted = unlisted;
    Render(field);
}

void CSettingsForm::AddCheck(int id, const std::string& text, bool checked) {
    Field& field = Append(kCheck, id, kLineHeight);
    field.text = text;
    field.checked = checked;
    Render(field);
}

void CSettingsForm::AddNote(const std::string& text) {
    Field& field = Append(kNote, 0, kNoteLineHeight);
    field.text = text;
    Render(field);
}

void CSettingsForm::SetButton(int id, const std::string& text) {
    button_.id = id;
    button_.text = text;
    Render(button_);
}

std::string CSettingsForm::TextOf(const Field& field) {
    switch (field.kind) {
    case kCheck:
        // A filled or empty box glyph is prefixed to the check box's label.
        return (field.checked ? "■" : "□") + field.text;
    case kSection:
    case kChoice:
        return field.selected < 0 ? field.unlisted : field.options[field.selected];
    default:
        return field.text;
    }
}

void CSettingsForm::Render(Field& field) {
    // The plane and its kind-specific format are made once, on the first render; later renders
    // only replace the text.
    if (!field.plane) {
        field.plane = std::make_unique<CTextPlane>();
        CTextFormat& format = field.plane->GetFormat();
        format.SetColor(0xFFFFFF);
        format.SetShadowColor(0x303030);
        if (field.kind == kHeading) format.SetWeight(700);
        if (field.kind == kNote) format.SetHeight(kNoteTextHeight);
    }
    field.plane->GetFormat().SetText(TextOf(field));
    field.plane->UpdateText();
}

// Choices do not wrap, like a drop-down list stepped with the arrow keys.
void CSettingsForm::Change(Field& field, int step) {
    if (field.kind == kCheck) {
        field.checked = !field.checked;
    } else if (field.kind == kChoice || field.kind == kSection) {
        const int count = static_cast<int>(field.options.size());
        if (count == 0) return;
        // From no selection, right picks the first option and left the last, e.g. with 3 options
        // left gives 2; otherwise the index is clamped, so right on index 2 stays 2.
        if (field.selected < 0) {
            field.selected = step > 0 ? 0 : count - 1;
        } else {
            field.selected = std::clamp(field.selected + step, 0, count - 1);
        }
        // Stepping the section list scrolls the panel to the chosen heading.
        if (field.kind == kSection) ScrollTo(field.data[field.selected]);
    } else {
        return;
    }
    Render(field);
}

// Clamped so the panel never scrolls past its end, e.g. content 300 and view 200 allow 0 to 100;
// content shorter than the view always gives 0.
void CSettingsForm::ScrollTo(int y) { scroll_ = std::clamp(y, 0, std::max(0, contentHeight_ - GetViewHeight())); }

void CSettingsForm::KeepFocusVisible() {
    const Field& field = *focusOrder_[focus_];
    if (field.kind == kSection || field.kind == kButton) return;
    // A field right under its heading brings the heading along.
    int top = field.y;
    // A heading counts as directly above when its bottom edge equals the field's top.
    for (const Field& other : panel_) {
        if (other.kind == kHeading && other.y + other.height == field.y) top = other.y;
    }
    if (top < scroll_) {
        ScrollTo(top);
    } else if (field.y + field.height > scroll_ + GetViewHeight()) {
        ScrollTo(field.y + field.height - GetViewHeight());
    }
}

void CSettingsForm::MoveFocus(int step) {
    const int count = static_cast<int>(focusOrder_.size());
    // Adding count keeps the sum non-negative when stepping back from 0, e.g. with 5 entries focus
    // 0 and step -1 gives (0 - 1 + 5) % 5 = 4.
    focus_ = static_cast<size_t>((static_cast<int>(focus_) + step + count) % count);
    KeepFocusVisible();
}

CSettingsForm::Action CSettingsForm::HandleKeys(bool up, bool down, bool left, bool right, bool pause) {
    Field& field = *focusOrder_[focus_];
    // Pause presses the button or toggles a check box and does nothing on other fields; on a pause
    // frame the arrow keys are ignored.
    if (pause) {
        if (field.kind == kButton) return kPressed;
        if (field.kind == kCheck) Change(field, 1);
        return kNone;
    }
    // The change applies to the field focused at the start of the frame, before any focus move;
    // left and right together step -1 then +1.
    if (left) Change(field, -1);
    if (right) Change(field, 1);
    if (up) MoveFocus(-1);
    if (down) MoveFocus(1);
    return kNone;
}

const CSettingsForm::Field* CSettingsForm::Find(int id) const {
    // Only fields in the focus order are searched, so headings and notes are never found; the
    // first field with a matching id wins.
    for (const Field* field : focusOrder_) {
        if (field->id == id) return field;
    }
    return nullptr;
}

int32_t CSettingsForm::ChoiceData(int id, int32_t fallback) const {
    const Field* field = Find(id);
    if (field == nullptr || field->selected < 0) return fallback;
    return field->data[field->selected];
}

bool CSettingsForm::IsChecked(int id) const {
    const Field* field = Find(id);
    return field != nullptr && field->checked;
}

std::vector<std::string> CSettingsForm::FieldTexts() const {
    // The section list, then the button, then the panel fields from the top.
    std::vector<std::string> texts = {TextOf(section_), TextOf(button_)};
    for (const Field& field : panel_) texts.push_back(TextOf(field));
    return texts;
}

int CSettingsForm::GetFocusId() const { return focusOrder_[focus_]->id; }

void CSettingsForm::DrawField(CSurface& target, const Field& field, int x, int y, const HzRect& clip) const {
    // The section list is kSectionWidth wide, the button fills the rest of the top row, and panel
    // fields stop at the scroll bar.
    const int width = field.kind == kSection  ? kSectionWidth
                      : field.kind == kButton ? kScreenWidth - kSectionWidth
                                              : kScreenWidth - kScrollBarWidth;
    HzRect box{x, y, x + width, y + field.height};
    // Clipping is vertical only; a field scrolled wholly out of the panel gives an empty box and
    // is not drawn.
    box.top = std::max(box.top, clip.top);
    box.bottom = std::min(box.bottom, clip.bottom);
    if (box.IsEmpty()) return;
    // Focus colouring takes precedence over the heading colour.
    if (&field == focusOrder_[focus_]) {
        target.AddColor(kFocusColour, &box);
    } else if (field.kind == kHeading || field.kind == kSection || field.kind == kButton) {
        target.AddColor(kHeadingColour, &box);
    }
    const int indent = field.kind == kChoice || field.kind == kCheck || field.kind == kNote ? kFieldIndent : kTextIndent;
    int textWidth = 0;
    int textHeight = 0;
    field.plane->GetSize(&textWidth, &textHeight);
    // The text is centred vertically and moved down one pixel, e.g. a 24-high row with 16-high
    // text is drawn at y + 4 + 1.
    target.Blit(field.plane.get(), x + indent, y + (field.height - textHeight) / 2 + 1, nullptr, nullptr, &clip);
}

void CSettingsForm::Draw(CSurface& target) {
    const HzRect screen{0, top_, kScreenWidth, bottom_};
    DrawField(target, section_, 0, top_, screen);
    DrawField(target, button_, kSectionWidth, top_, screen);

    const int panelTop = top_ + kRowHeight;
    const HzRect panel{0, panelTop, kScreenWidth - kScrollBarWidth, bottom_};
    // Panel fields are placed below the top row and moved up by the scroll offset; the panel
    // rectangle clips them.
    for (const Field& field : panel_) DrawField(target, field, 0, panelTop + field.y - scroll_, panel);

    const HzRect track{kScreenWidth - kScrollBarWidth, panelTop, kScreenWidth, bottom_};
    target.AddColor(kScrollTrackColour, &track);
    const int view = GetViewHeight();
    if (contentHeight_ > view) {
        // Thumb position and length are the scroll offset and the view as fractions of the
        // content, e.g. view 200, content 400 and scroll 100 give a thumb 50 below the panel top
        // and 100 long.
        const int thumbTop = panelTop + scroll_ * view / contentHeight_;
        const HzRect thumb{track.left + 2, thumbTop, track.right - 2, thumbTop + view * view / contentHeight_};
        target.AddColor(kScrollThumbColour, &thumb);
    }
}
