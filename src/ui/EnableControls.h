#pragma once
// Enables or disables several controls (widgets or actions) at once.

namespace ferinax::ui {

template <class... Controls> void enable(bool on, Controls*... controls) {
    (controls->setEnabled(on), ...);
}

} // namespace ferinax::ui
