-- Times every workload with the reference interpreter and prints it beside lua_bench's figures.
--   lua5.4 compare.lua WORKLOAD_DIR LUA_BENCH_CSV
-- Both sides count processor time per run of the whole workload, compiling included ("parse"
-- only compiles), as the median over batches: lua_bench times kBatches batches of at least
-- kBatchSeconds each, interleaved with the other workloads' batches, and writes their median (the
-- "_median" rows), and the reference is timed here the same way, so that a shared machine's load
-- moves neither figure much. The ratio is
-- ours over the reference's: below 1 means we are faster.

local dir, csv = arg[1], arg[2]
if not dir or not csv then
  io.stderr:write("usage: lua5.4 compare.lua WORKLOAD_DIR LUA_BENCH_CSV\n")
  os.exit(2)
end

-- Name and mode of each workload, in the order lua_bench lists them.
local workloads = {
  { "fib", "run" }, { "loop", "run" }, { "table", "run" }, { "concat", "run" },
  { "pairs", "run" }, { "globals", "run" }, { "parse", "parse" }, { "condition", "run" },
  { "savegame", "load" }, { "condloop", "run" }, { "condfunction", "run" }, { "chain", "run" },
  { "records", "run" },
}

local function readAll(path)
  local f = assert(io.open(path, "rb"))
  local text = f:read("a")
  f:close()
  return text
end

-- As lua_bench's kBatches and kBatchSeconds.
local batches, batchSeconds = 9, 0.1

-- A load workload runs the text its generator makes (savegame_text.lua for "savegame").
local function workloadText(name, mode)
  if mode ~= "load" then return readAll(dir .. "/" .. name .. ".lua") end
  local env = setmetatable({}, { __index = _G })
  assert(load(readAll(dir .. "/" .. name .. "_text.lua"), "=" .. name, "t", env))()
  return env.text
end

local function median(values)
  table.sort(values)
  local mid = (#values + 1) // 2
  return #values % 2 == 1 and values[mid] or (values[mid] + values[mid + 1]) / 2
end

-- The reference's processor seconds per run of each workload: per batch (at least one run and
-- batchSeconds) the mean, then the median over the batches. Batch b of every workload runs before
-- batch b + 1 of any (as lua_bench interleaves its own), so that a passing burst of load on the
-- machine reaches few batches of each.
local function references()
  local runs, perRun = {}, {}
  for i, w in ipairs(workloads) do
    local name, mode = w[1], w[2]
    local text = workloadText(name, mode)
    runs[i] = function()
      local chunk = assert(load(text, "=" .. name))
      if mode ~= "parse" then chunk() end
    end
    runs[i]()
    perRun[i] = {}
  end
  for b = 1, batches do
    for i, once in ipairs(runs) do
      local n, start = 0, os.clock()
      repeat
        once()
        n = n + 1
      until os.clock() - start >= batchSeconds
      perRun[i][b] = (os.clock() - start) / n
    end
  end
  local out = {}
  for i, w in ipairs(workloads) do out[w[1]] = median(perRun[i]) end
  return out
end

-- Ours from the CSV that Google Benchmark writes: name,iterations,real_time,cpu_time,time_unit,...
-- and, among the columns after those, peak_MiB (the peak memory of one run of ours). The
-- "Lua/<name>_median" row is taken; a plain "Lua/<name>" row (a single batch) only without one.
local toSeconds = { ns = 1e-9, us = 1e-6, ms = 1e-3, s = 1 }
local ours, peaks, medians, peakColumn = {}, {}, {}, nil
local aggregates = { mean = true, median = true, stddev = true, cv = true }
local function fields(line)
  local out = {}
  for f in (line .. ","):gmatch("([^,]*),") do out[#out + 1] = f end
  return out
end
for line in readAll(csv):gmatch("[^\n]+") do
  if line:match("^name,") then
    for i, f in ipairs(fields(line)) do
      if f == '"peak_MiB"' or f == "peak_MiB" then peakColumn = i end
    end
  end
  local name, cpu, unit = line:match('^"Lua/([%w_]+)",%d+,[^,]*,([^,]+),(%a+),')
  if name then
    local base, statistic = name:match("^(.-)_(%a+)$")
    if not aggregates[statistic] then base, statistic = nil, nil end
    local median = statistic == "median"
    if median then name = base end
    if median or (not statistic and not medians[name]) then
      ours[name] = tonumber(cpu) * toSeconds[unit]
      if peakColumn then peaks[name] = tonumber(fields(line)[peakColumn]) end
      if median then medians[name] = true end
    end
  end
end

-- The workloads of dialogue-style conditions, held to half the reference's time.
local conditions = { condition = true, condloop = true, condfunction = true }

-- Under a filter the workloads it left out are not compared; with none measured, nothing is.
if arg[3] == "filtered" then
  local kept = {}
  for _, w in ipairs(workloads) do
    if ours[w[1]] then kept[#kept + 1] = w end
  end
  workloads = kept
  if #workloads == 0 then return end
end

local refs = references()
print(string.format("%-12s %12s %12s %8s %10s", "workload", "ours ms", "lua5.4 ms", "ratio", "peak MiB"))
local missed = {}
for _, w in ipairs(workloads) do
  local name, mode = w[1], w[2]
  local ref = refs[name]
  local mine = ours[name]
  local peak = peaks[name] and mode ~= "parse" and string.format("%10.1f", peaks[name]) or string.format("%10s", "-")
  if mine then
    print(string.format("%-12s %12.3f %12.3f %8.2f %s", name, mine * 1e3, ref * 1e3, mine / ref, peak))
    local limit = conditions[name] and 0.5 or 2
    if mine / ref > limit then missed[#missed + 1] = string.format("%s %.2f > %g", name, mine / ref, limit) end
    if mode == "load" and peaks[name] and peaks[name] >= 100 then
      missed[#missed + 1] = string.format("%s peak %.1f MiB >= 100", name, peaks[name])
    end
  else
    print(string.format("%-12s %12s %12.3f %8s %s", name, "-", ref * 1e3, "-", peak))
    missed[#missed + 1] = name .. " has no figure"
  end
end
print(string.format("goal (every ratio <= 2, condition, condloop and condfunction <= 0.5, load peak < 100 MiB): %s",
  #missed == 0 and "met" or "not met (" .. table.concat(missed, "; ") .. ")"))
