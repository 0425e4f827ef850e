/*
 * Gives a Card the "card" property for the style sheet, and a vertical layout with 16-pixel
 * padding and 10 pixels between its contents.
 */
#include "ui/controls/card.h"

namespace quillet {

namespace {
constexpr int kCardPadding = 16;
constexpr int kCardSpacing = 10;
}  // namespace

Card::Card(QWidget* parent) : QFrame(parent), contents_(new QVBoxLayout(this)) {
    setProperty("card", true);
    contents_->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    contents_->setSpacing(kCardSpacing);
}

}  // namespace quillet
