/*
 * Records which hooks and operations a component receives, so that tests can compare call order
 * with an expected list. Hooks append to a vector the test owns, which must outlive the component
 * because OnDestroy still writes to it. Frame updates are counted every time but written only when
 * logUpdates is set.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace gw::test {

// Writes "<object>.<hook>" to a shared journal for every lifecycle hook.
class Recorder : public Behaviour {
    GW_COMPONENT(Recorder, Behaviour)
public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (logUpdates) note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) note("LateUpdate");
    }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    void Ping() { note("Ping"); }
    void Add(int n) { total += n; }
    void Scale(float f) { scale = f; }

    // Lists what SendMessage can reach by name; a method left out here has no receiver.
    static void Operations(OperationList<Recorder>& ops) { ops("Ping", &Recorder::Ping)("Add", &Recorder::Add)("Scale", &Recorder::Scale); }

    int updates = 0;
    int fixedUpdates = 0;
    int total = 0;
    float scale = 0;
    bool logUpdates = false;

private:
    // The name is read at each call, so an entry shows the name the object has at that moment.
    void note(const char* hook) { journal_->push_back(gameObject()->name + "." + hook); }
    std::vector<std::string>* journal_;
};

}  // namespace gw::test
