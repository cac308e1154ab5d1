/*
 * Keeps ControllerImpl hidden: callers get the implementation through the abstract interface only.
 */
#include "Controller.h"

#include "impl/ControllerImpl.h"

Controller *Controller::createInstance(ControllerNeeds *needs)
{
    return new controller_impl::ControllerImpl(needs);
}
