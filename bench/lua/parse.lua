-- About 10 KB of quest logic: the parse workload reads it without running it.
local Quest1 = { Name = "Quest 1", State = "unassigned", Reward = 10, Steps = { "talk", "fetch", "return" } }
function Quest1.Start(actor, gold)
  if gold >= 10 and actor.Visited == true then
    Quest1.State = "active"
    actor.Gold = gold - 10
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest1.Name
  end
  for n = 1, #Quest1.Steps do
    local step = Quest1.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest1.State
end
local Quest2 = { Name = "Quest 2", State = "unassigned", Reward = 20, Steps = { "talk", "fetch", "return" } }
function Quest2.Start(actor, gold)
  if gold >= 20 and actor.Visited == true then
    Quest2.State = "active"
    actor.Gold = gold - 20
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest2.Name
  end
  for n = 1, #Quest2.Steps do
    local step = Quest2.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest2.State
end
local Quest3 = { Name = "Quest 3", State = "unassigned", Reward = 30, Steps = { "talk", "fetch", "return" } }
function Quest3.Start(actor, gold)
  if gold >= 30 and actor.Visited == true then
    Quest3.State = "active"
    actor.Gold = gold - 30
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest3.Name
  end
  for n = 1, #Quest3.Steps do
    local step = Quest3.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest3.State
end
local Quest4 = { Name = "Quest 4", State = "unassigned", Reward = 40, Steps = { "talk", "fetch", "return" } }
function Quest4.Start(actor, gold)
  if gold >= 40 and actor.Visited == true then
    Quest4.State = "active"
    actor.Gold = gold - 40
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest4.Name
  end
  for n = 1, #Quest4.Steps do
    local step = Quest4.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest4.State
end
local Quest5 = { Name = "Quest 5", State = "unassigned", Reward = 50, Steps = { "talk", "fetch", "return" } }
function Quest5.Start(actor, gold)
  if gold >= 50 and actor.Visited == true then
    Quest5.State = "active"
    actor.Gold = gold - 50
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest5.Name
  end
  for n = 1, #Quest5.Steps do
    local step = Quest5.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest5.State
end
local Quest6 = { Name = "Quest 6", State = "unassigned", Reward = 60, Steps = { "talk", "fetch", "return" } }
function Quest6.Start(actor, gold)
  if gold >= 60 and actor.Visited == true then
    Quest6.State = "active"
    actor.Gold = gold - 60
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest6.Name
  end
  for n = 1, #Quest6.Steps do
    local step = Quest6.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest6.State
end
local Quest7 = { Name = "Quest 7", State = "unassigned", Reward = 70, Steps = { "talk", "fetch", "return" } }
function Quest7.Start(actor, gold)
  if gold >= 70 and actor.Visited == true then
    Quest7.State = "active"
    actor.Gold = gold - 70
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest7.Name
  end
  for n = 1, #Quest7.Steps do
    local step = Quest7.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest7.State
end
local Quest8 = { Name = "Quest 8", State = "unassigned", Reward = 80, Steps = { "talk", "fetch", "return" } }
function Quest8.Start(actor, gold)
  if gold >= 80 and actor.Visited == true then
    Quest8.State = "active"
    actor.Gold = gold - 80
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest8.Name
  end
  for n = 1, #Quest8.Steps do
    local step = Quest8.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest8.State
end
local Quest9 = { Name = "Quest 9", State = "unassigned", Reward = 90, Steps = { "talk", "fetch", "return" } }
function Quest9.Start(actor, gold)
  if gold >= 90 and actor.Visited == true then
    Quest9.State = "active"
    actor.Gold = gold - 90
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest9.Name
  end
  for n = 1, #Quest9.Steps do
    local step = Quest9.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest9.State
end
local Quest10 = { Name = "Quest 10", State = "unassigned", Reward = 100, Steps = { "talk", "fetch", "return" } }
function Quest10.Start(actor, gold)
  if gold >= 100 and actor.Visited == true then
    Quest10.State = "active"
    actor.Gold = gold - 100
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest10.Name
  end
  for n = 1, #Quest10.Steps do
    local step = Quest10.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest10.State
end
local Quest11 = { Name = "Quest 11", State = "unassigned", Reward = 110, Steps = { "talk", "fetch", "return" } }
function Quest11.Start(actor, gold)
  if gold >= 110 and actor.Visited == true then
    Quest11.State = "active"
    actor.Gold = gold - 110
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest11.Name
  end
  for n = 1, #Quest11.Steps do
    local step = Quest11.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest11.State
end
local Quest12 = { Name = "Quest 12", State = "unassigned", Reward = 120, Steps = { "talk", "fetch", "return" } }
function Quest12.Start(actor, gold)
  if gold >= 120 and actor.Visited == true then
    Quest12.State = "active"
    actor.Gold = gold - 120
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest12.Name
  end
  for n = 1, #Quest12.Steps do
    local step = Quest12.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest12.State
end
local Quest13 = { Name = "Quest 13", State = "unassigned", Reward = 130, Steps = { "talk", "fetch", "return" } }
function Quest13.Start(actor, gold)
  if gold >= 130 and actor.Visited == true then
    Quest13.State = "active"
    actor.Gold = gold - 130
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest13.Name
  end
  for n = 1, #Quest13.Steps do
    local step = Quest13.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest13.State
end
local Quest14 = { Name = "Quest 14", State = "unassigned", Reward = 140, Steps = { "talk", "fetch", "return" } }
function Quest14.Start(actor, gold)
  if gold >= 140 and actor.Visited == true then
    Quest14.State = "active"
    actor.Gold = gold - 140
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest14.Name
  end
  for n = 1, #Quest14.Steps do
    local step = Quest14.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest14.State
end
local Quest15 = { Name = "Quest 15", State = "unassigned", Reward = 150, Steps = { "talk", "fetch", "return" } }
function Quest15.Start(actor, gold)
  if gold >= 150 and actor.Visited == true then
    Quest15.State = "active"
    actor.Gold = gold - 150
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest15.Name
  end
  for n = 1, #Quest15.Steps do
    local step = Quest15.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest15.State
end
local Quest16 = { Name = "Quest 16", State = "unassigned", Reward = 160, Steps = { "talk", "fetch", "return" } }
function Quest16.Start(actor, gold)
  if gold >= 160 and actor.Visited == true then
    Quest16.State = "active"
    actor.Gold = gold - 160
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest16.Name
  end
  for n = 1, #Quest16.Steps do
    local step = Quest16.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest16.State
end
local Quest17 = { Name = "Quest 17", State = "unassigned", Reward = 170, Steps = { "talk", "fetch", "return" } }
function Quest17.Start(actor, gold)
  if gold >= 170 and actor.Visited == true then
    Quest17.State = "active"
    actor.Gold = gold - 170
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest17.Name
  end
  for n = 1, #Quest17.Steps do
    local step = Quest17.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest17.State
end
local Quest18 = { Name = "Quest 18", State = "unassigned", Reward = 180, Steps = { "talk", "fetch", "return" } }
function Quest18.Start(actor, gold)
  if gold >= 180 and actor.Visited == true then
    Quest18.State = "active"
    actor.Gold = gold - 180
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest18.Name
  end
  for n = 1, #Quest18.Steps do
    local step = Quest18.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest18.State
end
local Quest19 = { Name = "Quest 19", State = "unassigned", Reward = 190, Steps = { "talk", "fetch", "return" } }
function Quest19.Start(actor, gold)
  if gold >= 190 and actor.Visited == true then
    Quest19.State = "active"
    actor.Gold = gold - 190
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest19.Name
  end
  for n = 1, #Quest19.Steps do
    local step = Quest19.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest19.State
end
local Quest20 = { Name = "Quest 20", State = "unassigned", Reward = 200, Steps = { "talk", "fetch", "return" } }
function Quest20.Start(actor, gold)
  if gold >= 200 and actor.Visited == true then
    Quest20.State = "active"
    actor.Gold = gold - 200
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest20.Name
  end
  for n = 1, #Quest20.Steps do
    local step = Quest20.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest20.State
end
local Quest21 = { Name = "Quest 21", State = "unassigned", Reward = 210, Steps = { "talk", "fetch", "return" } }
function Quest21.Start(actor, gold)
  if gold >= 210 and actor.Visited == true then
    Quest21.State = "active"
    actor.Gold = gold - 210
  elseif gold < 0 then
    return nil
  else
    Variable["Alert"] = "Not enough gold for " .. Quest21.Name
  end
  for n = 1, #Quest21.Steps do
    local step = Quest21.Steps[n]
    while step ~= nil do step = nil end
  end
  return Quest21.State
end
result = Quest1.Name
